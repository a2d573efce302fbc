// 复习计划 and 学习日历 in the 成绩走势 window, on a bank practised a month ago.
#include "exam/AnswerCalendarGrid.h"
#include "memory/ReviewPlan.h"
#include "navigation/Application.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "support/GuiTestBase.h"
#include "support/LayoutFaults.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// Each test starts from the same bank: two practice days a month back, with the clock held fixed
// so that due counts, bars and calendar cells come out the same on every run.
class ReviewPlanWindowTest : public GuiTestBase {
    Q_OBJECT

    ManualClock clock;
    // The time of the first practice. init logs a second practice one day after it and then moves
    // the clock one month past it, so "today" in every test is a month after this.
    const QDateTime practised{QDate(2026, 3, 2), QTime(10, 0)};

    // Answers logged with their counters, as a practice writes them.
    void practise(const QDateTime &at, const QList<std::pair<int, bool>> &answers)
    {
        DbConnection bank(folder().dataPath("test.dat"));
        // Ensure is called for the table before Record writes the answers, with the same practice
        // time.
        answerlog::Ensure(bank, "zkcg14zhjcb", at);
        // Every answer of one call gets the same time, the answer "1" and Practice mode, and is
        // only right or wrong as given.
        QList<AnsweredQuestion> logged;
        for (const auto &[id, right] : answers)
            logged.append({id, at, right, "1", 0, AnswerMode::Practice});
        // The lambda passed to Record raises selnum by one for each answer and rightnum only for
        // right ones. For the first practice that is four selnum increments and three rightnum
        // increments; question 3 is the wrong one.
        answerlog::Record(bank, "zkcg14zhjcb", memory::Fsrs{}, logged, [&] {
            for (const auto &[id, right] : answers)
                bank.execute("update zkcg14zhjcb set selnum=selnum+1, rightnum=rightnum+? where id=?",
                             {right ? 1 : 0, id});
        });
    }
    // Julian day number, the same unit as due_day in the memory table and the day keys the
    // calendar grid takes.
    qint64 today() const { return clock.now().date().toJulianDay(); }
    int dueByToday() const
    {
        // Counts memory rows due today or earlier straight from the database, so the chart can be
        // checked against a number the window did not compute.
        return bank(QStringLiteral("select count(*) from zkcg14zhjcb_memory where due_day<=%1").arg(today())).toInt();
    }
    // Walks the real path to the window: the welcome timer, Command3 on Mainbd, then Command3 on
    // Form1. It then switches to the named tab and settles so its charts are built before anyone
    // reads them.
    QWidget *openTab(const QString &tab)
    {
        app().start();
        fireTimer(findScreen("Welcome"), "Timer1");
        clickNamed(findScreen("Mainbd"), "Command3");
        clickNamed(findScreen("Form1"), "Command3");
        QWidget *trend = findScreen("FormTrend");
        auto *tabs = requireChild<QTabWidget>(trend, "TabTrend");
        tabs->setCurrentWidget(w(trend, tab));
        settle();
        return trend;
    }
    static QBarSet *dueBars(QWidget *trend)
    {
        // Takes the first series of ChartPlan and fails loudly if it is not a bar series or has no
        // sets, so a chart that was never built is reported by name instead of crashing.
        auto *series =
            qobject_cast<QBarSeries *>(requireChild<QChartView>(trend, "ChartPlan")->chart()->series().value(0));
        if (!series || series->barSets().isEmpty())
            failLoudly("ChartPlan has no bars");
        return series->barSets().first();
    }
    static QList<QBarSet *> forecastSets(QWidget *trend)
    {
        // Returns every set of the horizontal forecast series. The tests expect one set with no
        // exam date and a second set, labelled 考试日, once a date is set.
        auto *series = qobject_cast<QHorizontalBarSeries *>(
            requireChild<QChartView>(trend, "ChartForecast")->chart()->series().value(0));
        if (!series)
            failLoudly("ChartForecast has no bars");
        return series->barSets();
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void init()
    {
        // The base init runs first. The clock is installed in the state before practising, so
        // logged times and due days follow it.
        GuiTestBase::init();
        clock.setNow(practised);
        state().Clock = &clock;
        practise(practised, {{1, true}, {2, true}, {3, false}, {4, true}});
        // The second day answers two questions, and question 1 comes back a second time.
        practise(practised.addDays(1), {{5, true}, {1, true}});
        // Moving a month on after both practices leaves their due days in the past, so questions
        // are due today.
        clock.setNow(practised.addMonths(1));
    }

    void todaysBarHoldsEveryDueQuestionAndAnExamDateChangesThePlan()
    {
        QWidget *trend = openTab("TabPlan");
        const int due = dueByToday();
        // Without due questions, the equality below would also hold for an empty bar.
        QVERIFY(due > 0);
        QCOMPARE(int(dueBars(trend)->at(0)), due);
        QCOMPARE(dueBars(trend)->count(), kDaysWithoutExam);
        const QString without = text(trend, "PlanSummary");
        QVERIFY2(without.startsWith(QStringLiteral("还没有设定考试日期")), qPrintable(without));
        QCOMPARE(forecastSets(trend).size(), 1);
        saveShot(trend, "plan-none");

        auto *examDate = requireChild<QDateEdit>(trend, "ExamDate");
        // 45 days ahead gives one bar per day from today through the exam day inclusive: 45 + 1 =
        // 46.
        const QDate exam = clock.now().date().addDays(45);
        examDate->setDate(exam);
        const QString with = text(trend, "PlanSummary");
        QVERIFY2(with.startsWith(QStringLiteral("考试日期 %1，还有 45 天").arg(exam.toString("yyyy-MM-dd"))),
                 qPrintable(with));
        QCOMPARE(state().Plan.examDate, exam);
        QCOMPARE(dueBars(trend)->count(), 46);
        QCOMPARE(int(dueBars(trend)->at(0)), due);
        QCOMPARE(forecastSets(trend).size(), 2);
        QCOMPARE(forecastSets(trend).at(1)->label(), QStringLiteral("考试日"));
        saveShot(trend, "plan-45");

        // Kept: the window opened again shows it.
        clickNamed(trend, "Command1");
        // Leaving by Command1 and coming back through Form1 builds the window again; the date must
        // then come from the saved plan state.
        clickNamed(findScreen("Form1"), "Command3");
        trend = findScreen("FormTrend");
        QCOMPARE(requireChild<QDateEdit>(trend, "ExamDate")->date(), exam);
        QVERIFY(text(trend, "PlanSummary").startsWith(QStringLiteral("考试日期 %1").arg(exam.toString("yyyy-MM-dd"))));
    }

    void aPastExamDateIsRefusedWithAMessage()
    {
        QWidget *trend = openTab("TabPlan");
        auto *examDate = requireChild<QDateEdit>(trend, "ExamDate");
        const QString before = text(trend, "PlanSummary");
        QString message;
        // Armed before setDate, because the message box appears while the date is being set.
        answerNextMessageBox(QMessageBox::Ok, &message);
        examDate->setDate(clock.now().date().addDays(-3));
        QVERIFY2(message.contains(QStringLiteral("已经过去")), qPrintable(message));
        // The edit falls back to this date, which it displays as 未设定, and the plan and summary
        // stay as they were.
        QCOMPARE(examDate->date(), QDate(2000, 1, 1));
        QCOMPARE(examDate->text(), QStringLiteral("未设定"));
        QVERIFY(!state().Plan.examDate.isValid());
        QCOMPARE(text(trend, "PlanSummary"), before);

        // 不设考试日期 takes a date back.
        examDate->setDate(clock.now().date().addDays(100));
        QVERIFY(state().Plan.examDate.isValid());
        // 100 days ahead spans 101 days counting today: 14 full weeks and 3 days, so the plan
        // groups them into 15 weekly bars.
        QCOMPARE(dueBars(trend)->count(), 15); // by week
        clickNamed(trend, "ClearExamDate");
        QVERIFY(!state().Plan.examDate.isValid());
        QCOMPARE(dueBars(trend)->count(), kDaysWithoutExam);
    }

    // A higher desired retention brings questions round sooner: more are due today.
    void aHigherRetentionIsSavedAndRescheduled()
    {
        QWidget *trend = openTab("TabPlan");
        auto *retention = requireChild<QSpinBox>(trend, "DesiredRetention");
        QCOMPARE(retention->value(), 90);
        // Each step of the arrows waits for the next; the last is saved once they rest.
        retention->setValue(95);
        retention->setValue(97);
        QCOMPARE(state().Plan.desiredRetention, 0.9);
        fireTimer(trend, "RetentionPause");
        QCOMPARE(state().Plan.desiredRetention, 0.97);
        // Today's bar matches the database again after the pause, so the memory rows were
        // rescheduled at 0.97 and not only the setting changed.
        QCOMPARE(int(dueBars(trend)->at(0)), dueByToday());
        // Chosen just before the window closes, it is kept all the same.
        retention->setValue(93);
        // The value 93 is still waiting for the pause timer; closing the window must save it
        // anyway.
        trend->close();
        QCOMPARE(state().Plan.desiredRetention, 0.93);
    }

    void theCalendarShowsTheAnsweredDays()
    {
        QWidget *trend = openTab("TabCalendar");
        // Large enough that the year grid lays out in full, so the cells checked below fall inside
        // the widget.
        trend->resize(1100, 700);
        settle();
        auto *grid = requireChild<AnswerCalendarGrid>(trend, "AnswerCalendar");
        const qint64 first = practised.date().toJulianDay();
        QCOMPARE(grid->answersOn(first), 4);
        QCOMPARE(grid->answersOn(first + 1), 2);
        // Four answers give level 4, two give level 2, and a day with no answers gives level 0.
        QCOMPARE(grid->levelOf(first), 4);
        QCOMPARE(grid->levelOf(first + 1), 2);
        QCOMPARE(grid->levelOf(first + 2), 0);
        const QRect cell = grid->cellRect(first);
        QVERIFY(grid->rect().contains(cell));
        QCOMPARE(grid->toolTipAt(cell.center()), QStringLiteral("2026-03-02（周一）：答了 4 题"));
        // The grid has a cell for today and none for tomorrow, so it ends at the current day.
        QVERIFY(grid->cellRect(today()).isValid());
        QVERIFY(!grid->cellRect(today() + 1).isValid());
        const QString summary = text(trend, "CalendarSummary");
        QVERIFY2(summary.contains(QStringLiteral("最近一年有 2 天答过题，共 6 题")), qPrintable(summary));
        // The current streak is 0 because the last answer was a month ago; the longest is 2 from
        // the two consecutive practice days.
        QVERIFY2(summary.contains(QStringLiteral("连续答题 0 天，最长连续 2 天")), qPrintable(summary));

        auto *chapters = requireChild<QComboBox>(trend, "WeeklyChapter");
        QCOMPARE(chapters->itemText(0), QStringLiteral("全部章节"));
        auto *line =
            qobject_cast<QLineSeries *>(requireChild<QChartView>(trend, "ChartWeekly")->chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->count(), 1); // one week
        // Both practice days fall in one week: 3 of 4 right plus 2 of 2 right gives 5 of 6, about
        // 83.3 percent.
        QCOMPARE(line->at(0).y(), 100.0 * 5 / 6);
        saveShot(trend, "calendar");
    }

    // Both tabs at the common screen sizes, with an exam day a year away (the due counts by week).
    void bothTabsFitAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("opening size") << QSize(900, 640);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void bothTabsFitAtEverySize()
    {
        QFETCH(QSize, size);
        QWidget *trend = openTab("TabPlan");
        // Set before resizing, so every size is checked with the exam date already in place on the
        // plan tab.
        requireChild<QDateEdit>(trend, "ExamDate")->setDate(clock.now().date().addYears(1));
        trend->resize(size);
        settle();
        auto *tabs = requireChild<QTabWidget>(trend, "TabTrend");
        for (const char *tab : {"TabPlan", "TabCalendar"}) {
            tabs->setCurrentWidget(w(trend, tab));
            settle();
            // Any fault the helper reports fails the row, with the list printed; a screenshot is
            // kept for each tab and size.
            const QStringList faults = layoutFaults(trend);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            saveShot(trend, QStringLiteral("%1-%2x%3").arg(tab).arg(size.width()).arg(size.height()));
        }
    }
};

QTEST_MAIN(ReviewPlanWindowTest)
#include "tst_reviewplanwindow.moc"
