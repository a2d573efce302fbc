// 复习计划 on the shipped bank a month after some weeks of practice: every chapter in the forecast, the
// due counts by week up to an exam four months away. Saves the tab as review-plan.png for the README.
#include "memory/ReviewPlan.h"
#include "navigation/Application.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "support/GuiTestBase.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QDateEdit>
#include <QHorizontalBarSeries>
#include <QTabWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class ReviewPlanShippedTest : public GuiTestBase {
    Q_OBJECT

    ManualClock clock;

public:
    ReviewPlanShippedTest() : GuiTestBase(QStringLiteral(TIKU_SHIPPED_BANK)) {}

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void everyChapterIsForecastAndTheDueCountsGoByWeek()
    {
        const QDateTime start(QDate(2026, 3, 2), QTime(20, 0));
        clock.setNow(start);
        state().Clock = &clock;
        const QString table = QStringLiteral("zkcg14zhjcb");
        {
            DbConnection bank(folder().dataPath("test.dat"));
            answerlog::Ensure(bank, table, start);
            // Twenty-five days of forty answers each over the whole bank, three in four right.
            const QList<qint64> ids = bank.integers("select id from zkcg14zhjcb_rows order by id");
            for (int day = 0; day < 25; ++day) {
                const QDateTime at = start.addDays(day);
                QList<AnsweredQuestion> answers;
                for (int k = 0; k < 40; ++k) {
                    const qint64 id = ids[(day * 40 + k) * 7 % ids.size()];
                    answers.append({id, at, (id + day + k) % 4 != 0, "1", 0, AnswerMode::Practice});
                }
                answerlog::Record(bank, table, memory::Fsrs{}, answers, [&] {
                    for (const AnsweredQuestion &a : answers)
                        bank.execute("update zkcg14zhjcb set selnum=selnum+1, rightnum=rightnum+? where id=?",
                                     {a.right ? 1 : 0, a.questionId});
                });
            }
        }
        clock.setNow(start.addDays(60));
        app().start();
        fireTimer(findScreen("Welcome"), "Timer1");
        clickNamed(findScreen("Mainbd"), "Command3");
        clickNamed(findScreen("Form1"), "Command3");
        QWidget *trend = findScreen("FormTrend");
        requireChild<QTabWidget>(trend, "TabTrend")->setCurrentWidget(w(trend, "TabPlan"));
        const QDate exam = clock.now().date().addDays(125);
        requireChild<QDateEdit>(trend, "ExamDate")->setDate(exam);
        trend->resize(1024, 768);
        settle();

        auto *forecast = qobject_cast<QHorizontalBarSeries *>(
            requireChild<QChartView>(trend, "ChartForecast")->chart()->series().value(0));
        QVERIFY(forecast);
        QCOMPARE(forecast->barSets().size(), 2);
        QCOMPARE(forecast->barSets().at(0)->count(), 21); // twenty chapters and the whole bank
        auto *due =
            qobject_cast<QBarSeries *>(requireChild<QChartView>(trend, "ChartPlan")->chart()->series().value(0));
        QVERIFY(due);
        QCOMPARE(due->barSets().at(0)->count(), 18); // 126 days by week
        const qint64 today = clock.now().date().toJulianDay();
        const int dueThisWeek =
            bank(QStringLiteral("select count(*) from zkcg14zhjcb_memory where due_day<%1").arg(today + 7)).toInt();
        // The first week holds at least what is due in it now, and more: what is reviewed comes round again.
        QVERIFY(due->barSets().at(0)->at(0) >= dueThisWeek);
        QVERIFY(text(trend, "PlanSummary")
                    .startsWith(QStringLiteral("考试日期 %1，还有 125 天").arg(exam.toString("yyyy-MM-dd"))));
        saveShot(trend, "review-plan");
    }
};

QTEST_MAIN(ReviewPlanShippedTest)
#include "tst_reviewplanshipped.moc"
