// The review plan: questions due per day if every question is reviewed on its due day and
// answered right, and the share of the bank recalled today and on the exam day.
#include "memory/ReviewPlan.h"
#include "memory/ReviewPlanText.h"
#include "platform/Database.h"
#include "store/AnswerLog.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;
using memory::Fsrs;
using memory::MemoryState;

namespace {

const QDate kToday(2026, 3, 2);
// T is today's Julian day number, the day unit that every state and forecast here uses.
const qint64 T = kToday.toJulianDay();

// Four questions: never answered (chapter 1), overdue by a day (1), due in thirty days (2), due today (2).
QList<PlanQuestion> fourQuestions()
{
    // Each state is given as difficulty, stability, last review day and due day. The overdue
    // question was last reviewed ten days ago with stability 10.
    return {{1, std::nullopt},
            {1, MemoryState{5, 10, T - 10, T - 1}},
            {2, MemoryState{5, 30, T, T + 30}},
            {2, MemoryState{6, 2.3065, T - 2, T}}};
}

} // namespace

class ReviewPlanTest : public QObject {
    Q_OBJECT

private slots:
    void keepingUpReviewsEachQuestionOnItsDueDay()
    {
        const Fsrs model;
        const QList<PlanQuestion> q = fourQuestions();
        const qint64 exam = T + 10;
        // The forecast runs from today to the exam day inclusive, so an exam ten days away gives
        // eleven entries.
        const ReviewForecast f = ForecastReviews(model, q, T, exam);
        QCOMPARE(f.firstDay, T);
        QCOMPARE(f.lastDay, exam);
        QCOMPARE(f.due.size(), 11);
        // Only the question due yesterday counts as overdue. The question due today does not, and
        // the unanswered one is counted separately.
        QCOMPARE(f.overdue, 1);
        QCOMPARE(f.unanswered, 1);

        // The overdue question and the one due today are reviewed today, and again whenever due.
        QList<int> due(11, 0);
        QList<MemoryState> onExam;
        // The expected counts replay the forecast by hand. Each of the two questions is reviewed
        // right on its due day, or today if that day has passed, until its next due day falls
        // after the exam.
        for (const qsizetype i : {1, 3}) {
            MemoryState s = *q[i].state;
            for (qint64 day = std::max(s.dueDay, T); day <= exam; day = s.dueDay) {
                ++due[day - T];
                s = model.review(s, day, true);
            }
            onExam << s;
        }
        QCOMPARE(due[0], 2);
        QCOMPARE(f.due, due);
        // The question due in thirty days is not reviewed before the exam.
        const double recallToday[] = {0, model.retrievability(10, 10), 1, model.retrievability(2, 2.3065)};
        const double recallOnExam[] = {0, model.retrievability(double(exam - onExam[0].lastDay), onExam[0].stability),
                                       model.retrievability(10, 30),
                                       model.retrievability(double(exam - onExam[1].lastDay), onExam[1].stability)};
        QVERIFY(qFuzzyCompare(recallToday[1], 0.9)); // stability is the days until recall falls to 90 %
        QCOMPARE(f.bank.questions, 4);
        // Shares are averaged over all four questions, with the unanswered one adding 0.
        QVERIFY(qFuzzyCompare(f.bank.today, (recallToday[1] + 1 + recallToday[3]) / 4));
        QVERIFY(qFuzzyCompare(f.bank.lastDay, (recallOnExam[1] + recallOnExam[2] + recallOnExam[3]) / 4));
        QCOMPARE(f.chapters.size(), 2);
        QCOMPARE(f.chapters[0].chapter, 1);
        QCOMPARE(f.chapters[0].questions, 2);
        QVERIFY(qFuzzyCompare(f.chapters[0].today, recallToday[1] / 2)); // a question never answered counts 0
        QVERIFY(qFuzzyCompare(f.chapters[1].lastDay, (recallOnExam[2] + recallOnExam[3]) / 2));
        QVERIFY(f.bank.lastDay > f.bank.today);
    }

    // Known figures of the model: a first right answer leaves the stability w2 and a due day two days on.
    void aQuestionLearntTodayComesBackAsTheModelSays()
    {
        const Fsrs model;
        const MemoryState learnt = model.review(std::nullopt, T, true);
        QCOMPARE(learnt.stability, 2.3065);
        QCOMPARE(learnt.dueDay, T + 2);
        const MemoryState second = model.review(learnt, T + 2, true);
        const QList<PlanQuestion> one = {{1, learnt}};
        const ReviewForecast f = ForecastReviews(model, one, T, second.dueDay);
        // The forecast runs to the second due day: one review on T + 2, one on the last day, and
        // none in between.
        QList<int> due(int(second.dueDay - T + 1), 0);
        due[2] = 1;
        due.last() = 1;
        QCOMPARE(f.due, due);
        QCOMPARE(f.bank.lastDay, 1.0); // reviewed on the exam day itself
        QCOMPARE(f.overdue, 0);
    }

    // Wanting to be surer of each question means more reviews.
    void aHigherRetentionMeansMoreReviews()
    {
        const QList<PlanQuestion> q = fourQuestions();
        const auto total = [&q](double retention) {
            // The same four questions over a year, with the due counts summed for each retention.
            const QList<int> due = ForecastReviews(Fsrs(retention), q, T, T + 365).due;
            return std::accumulate(due.begin(), due.end(), 0);
        };
        QVERIFY2(total(0.95) > total(0.90), qPrintable(QStringLiteral("%1 %2").arg(total(0.95)).arg(total(0.90))));
        QVERIFY(total(0.90) > total(0.70));
    }

    void noExamDateShowsThirtyDays_data()
    {
        QTest::addColumn<QDate>("exam");
        QTest::addColumn<qint64>("lastDay");
        // With no exam date, or one already past, the plan covers today plus 29 days. An exam
        // today gives a single day.
        QTest::newRow("none") << QDate() << T + 29;
        QTest::newRow("past") << kToday.addDays(-1) << T + 29;
        QTest::newRow("today") << kToday << T;
        QTest::newRow("in a year") << kToday.addYears(1) << kToday.addYears(1).toJulianDay();
    }
    void noExamDateShowsThirtyDays()
    {
        QFETCH(QDate, exam);
        QFETCH(qint64, lastDay);
        QCOMPARE(PlanLastDay(StudyPlan{exam, 0.9}, T), lastDay);
    }

    void aPastExamDateIsRefused_data()
    {
        QTest::addColumn<QDate>("exam");
        QTest::addColumn<bool>("refused");
        QTest::newRow("yesterday") << kToday.addDays(-1) << true;
        QTest::newRow("last year") << kToday.addYears(-1) << true;
        QTest::newRow("today") << kToday << false;
        QTest::newRow("tomorrow") << kToday.addDays(1) << false;
        QTest::newRow("none") << QDate() << false;
    }
    void aPastExamDateIsRefused()
    {
        QFETCH(QDate, exam);
        QFETCH(bool, refused);
        const QString problem = ExamDateProblem(exam, kToday);
        // A non-empty message means the date is refused. Today and an unset date are not refused.
        QCOMPARE(!problem.isEmpty(), refused);
        if (refused)
            QVERIFY(problem.contains(exam.toString("yyyy-MM-dd")));
    }

    void summaryNamesTheExamDayAndTheShares()
    {
        const Fsrs model;
        const QList<PlanQuestion> q = fourQuestions();
        const StudyPlan plan{kToday.addDays(10), 0.9};
        // The forecast is built to the plan's own last day, which is what the summary is given.
        const ReviewForecast f = ForecastReviews(model, q, T, PlanLastDay(plan, T));
        const QString text = PlanSummary(plan, f);
        // The opening sentence must carry the exam date, the 10 days left, and the exam-day and
        // today shares rounded to whole percents.
        QVERIFY2(
            text.startsWith(
                QStringLiteral("考试日期 2026-03-12，还有 10 天；按计划复习，考试日预计记得全部试题的 %1%（今天 %2%）")
                    .arg(qRound(100 * f.bank.lastDay))
                    .arg(qRound(100 * f.bank.today))),
            qPrintable(text));
        // fourQuestions has two questions due today, one of them overdue, and one never answered.
        QVERIFY2(text.contains(QStringLiteral("今天要复习 2 题（其中 1 题已过期）")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("还有 1 题没做过")), qPrintable(text));

        // A default StudyPlan has no exam date, so the text opens by saying so and covers the
        // 30-day window.
        const StudyPlan none{};
        const QString without = PlanSummary(none, ForecastReviews(model, q, T, PlanLastDay(none, T)));
        QVERIFY2(without.startsWith(QStringLiteral("还没有设定考试日期。")), qPrintable(without));
        QVERIFY2(without.contains(QStringLiteral("下面是今后 30 天")), qPrintable(without));
    }

    void weeksPastSixtyDays_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("lastWidth");
        QTest::newRow("30 days") << 30 << 30 << 1;
        QTest::newRow("60 days") << 60 << 60 << 1;
        // Up to 60 days, each day gets its own bar. Beyond that, bars are weeks and the last one
        // is cut short: 61 days make 8 weeks plus a 5-day bar, and 366 days make 52 weeks plus a
        // 2-day bar.
        QTest::newRow("61 days") << 61 << 9 << 5;
        QTest::newRow("a year") << 366 << 53 << 2;
    }
    void weeksPastSixtyDays()
    {
        QFETCH(int, days);
        QFETCH(int, bars);
        QFETCH(int, lastWidth);
        const ReviewForecast f = ForecastReviews(Fsrs(), fourQuestions(), T, T + days - 1);
        const QList<DueBar> b = DueBars(f);
        QCOMPARE(b.size(), bars);
        QCOMPARE(b.first().firstDay, T);
        QCOMPARE(b.last().lastDay, T + days - 1);
        QCOMPARE(int(b.last().lastDay - b.last().firstDay + 1), lastWidth);
        int inBars = 0;
        for (const DueBar &bar : b)
            inBars += bar.count;
        // Every due review lands in exactly one bar.
        QCOMPARE(inBars, std::accumulate(f.due.begin(), f.due.end(), 0));
        // The first bar holds today's two reviews when bars are days; otherwise it holds the first
        // seven days' total.
        QCOMPARE(b.first().count, bars == days ? 2 : std::accumulate(f.due.begin(), f.due.begin() + 7, 0));
    }

    // One query gives every question, its chapter and its state.
    void readsEveryQuestionWithItsState()
    {
        FixtureFolder folder;
        DbConnection bank(folder.dataPath("test.dat"));
        // Ensure makes sure the memory table exists. Its rows are then cleared, so only the state
        // inserted for id 3 remains.
        answerlog::Ensure(bank, "zkcg14zhjcb");
        bank.execute("delete from zkcg14zhjcb_memory");
        bank.execute("insert into zkcg14zhjcb_memory(id, difficulty, stability, last_review, due_day) "
                     "values(3, 4.5, 12.25, 2461000, 2461012)");
        const QList<PlanQuestion> q = ReadPlanQuestions(bank, "zkcg14zhjcb");
        const qint64 questions = bank.scalar("select count(*) from zkcg14zhjcb").toLongLong();
        // Every question comes back, whether or not it has a state.
        QCOMPARE(q.size(), questions);
        int withState = 0;
        for (const PlanQuestion &p : q)
            if (p.state) {
                ++withState;
                QCOMPARE(p.state->difficulty, 4.5);
                QCOMPARE(p.state->stability, 12.25);
                QCOMPARE(p.state->lastDay, qint64(2461000));
                QCOMPARE(p.state->dueDay, qint64(2461012));
                // The chapter must equal the zh column of the question's row.
                QCOMPARE(p.chapter, bank.scalar("select zh from zkcg14zhjcb where id=3").toInt());
            }
        QCOMPARE(withState, 1);
    }
};

QTEST_MAIN(ReviewPlanTest)
#include "tst_reviewplan.moc"
