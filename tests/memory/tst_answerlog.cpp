// The answer log and the memory states beside the counters: written with them or not at all,
// forgotten with them, and the same whether kept answer by answer or recomputed from the log.
#include "banks/ChosenBank.h"
#include "authoring/QuestionEdit.h"
#include "builders/PracticeBuilder.h"
#include "builders/TestBuilder.h"
#include "exam/TestScoring.h"
#include "memory/MemoryFold.h"
#include "practice/PracticeSession.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "store/BankHistory.h"
#include "store/BankOfThisBuild.h"
#include "store/FieldCodec.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;
using memory::Fsrs;
using memory::MemoryState;

namespace {
// The fixed instant that init sets the manual clock to, so expected event times are built from
// kMonday.toSecsSinceEpoch().
const QDateTime kMonday(QDate(2026, 3, 2), QTime(10, 0));
// Gives the day number through memory::DayOf with the instant's UTC offset, so expected states use
// the same days the session writes.
qint64 dayOf(const QDateTime &t)
{
    return memory::DayOf(t.toSecsSinceEpoch(), t.offsetFromUtc());
}
} // namespace

// Each slot runs on a fresh fixture folder and session opened by init. The helpers query the log,
// memory and counter tables directly through s.BankConn, so the checks see what was committed.
class AnswerLogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    SessionState s;
    ManualClock clock;

    // id, at, right, answer, seconds, mode of every event in the order written.
    QList<QVariantList> events()
    {
        return s.BankConn->query("select id, at, right, answer, seconds, mode from zkcg14zhjcb_log order by rowid")
            .rows;
    }
    QList<QVariantList> states()
    {
        // Ordered by id, so compareStates needs its expected rows in id order.
        return s.BankConn
            ->query("select id, difficulty, stability, last_review, due_day from zkcg14zhjcb_memory order by id")
            .rows;
    }
    QList<int> counters(int id)
    {
        // Returns selnum then rightnum; at(0) needs the id to be present in the bank.
        const auto row = s.BankConn->query("select selnum, rightnum from zkcg14zhjcb where id=?", {id}).rows.at(0);
        return {row[0].toInt(), row[1].toInt()};
    }
    // A practice of the whole bank, in session order ids 1, 6, 2, 3, 4, 5 (keys 2, 5, 135, 2, 1, 1).
    void openPractice()
    {
        s.PlanCount = {1, 1, 1, 1, 1};
        QVERIFY(BuildPractice(s));
    }
    // The whole bank as a paper, in the same order, answered with `answers`.
    void handIn(const QStringList &answers, bool mockExam)
    {
        // IsFullExam picks the mode the hand-in is logged under: 2 for a chapter test, 3 for a
        // mock exam, as the data rows expect.
        s.IsFullExam = mockExam;
        QVERIFY(BuildChapterTest(s));
        // Answers are set by 1-based position in the paper. In handInLogsEveryAnsweredQuestion,
        // positions given an empty string produce no event, so positions 1, 3 and 4 log ids 1, 2
        // and 3.
        for (int i = 0; i < answers.size(); ++i)
            s.Questions.setAnswer(i + 1, answers[i]);
    }
    // Ids and days must match exactly. Difficulty and stability are doubles reached along separate
    // paths, so they go through qFuzzyCompare.
    void compareStates(const QList<QVariantList> &ours, const QList<QVariantList> &expected)
    {
        QCOMPARE(ours.size(), expected.size());
        for (int i = 0; i < ours.size(); ++i) {
            QCOMPARE(ours[i][0], expected[i][0]);
            QVERIFY(qFuzzyCompare(ours[i][1].toDouble(), expected[i][1].toDouble()));
            QVERIFY(qFuzzyCompare(ours[i][2].toDouble(), expected[i][2].toDouble()));
            QCOMPARE(ours[i][3].toLongLong(), expected[i][3].toLongLong());
            QCOMPARE(ours[i][4].toLongLong(), expected[i][4].toLongLong());
        }
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        // A fresh SessionState each time, so no connection or question list carries over from the
        // previous slot.
        s = SessionState();
        clock.setNow(kMonday);
        s.Clock = &clock;
        s.ProgramDir = folder->path();
        s.Bank = BankOfThisBuild();
        const CodecAlphabets a = BuildCodecAlphabets();
        s.CodecAlphabet1 = a.first;
        s.CodecAlphabet2 = a.second;
        s.ExamMinutes = 90;
        OpenBankDb(s);
    }
    void cleanup() { CloseBankDb(s); }

    void practiceLogsTheFirstAnswerOfEachPass()
    {
        openPractice();
        PracticeSession practice(s);
        // Id 1's key is 2, so this wrong answer is the first of the pass and the one that gets
        // logged.
        QVERIFY(!practice.answer("1").right);
        QVERIFY(practice.answer("2").right); // a second answer in the pass is not history
        QVERIFY(practice.next());
        QVERIFY(practice.answer("5").right); // id 6
        while (practice.next()) {
        }
        // The clock moves one day, so the redo answer is logged at at + 86400 and reviewed on
        // monday + 1.
        clock.setNow(kMonday.addDays(1));
        QVERIFY(practice.startRedoPass());
        QCOMPARE(practice.question().id, 1);
        QVERIFY(practice.answer("2").right);

        const qint64 at = kMonday.toSecsSinceEpoch();
        QCOMPARE(events(),
                 (QList<QVariantList>{{1, at, 0, "1", 0, 1}, {6, at, 1, "5", 0, 1}, {1, at + 86400, 1, "2", 0, 1}}));
        // Id 1 starts at the fixture's 1 answered and 1 right. It gains only the wrong first
        // answer and the right redo answer, so the second answer in the first pass is not counted
        // either.
        QCOMPARE(counters(1), (QList<int>{3, 2}));
        const Fsrs model;
        const qint64 monday = dayOf(kMonday);
        // Expected state for id 1: a wrong answer from no state on Monday, then a right answer a
        // day later, both through the same Fsrs.
        const MemoryState one = model.review(model.review(std::nullopt, monday, false), monday + 1, true);
        const MemoryState six = model.review(std::nullopt, monday, true);
        compareStates(states(), {{1, one.difficulty, one.stability, one.lastDay, one.dueDay},
                                 {6, six.difficulty, six.stability, six.lastDay, six.dueDay}});
    }

    // "确定" with nothing ticked.
    void anEmptyAnswerIsLoggedAsAWrongOne()
    {
        openPractice();
        PracticeSession practice(s);
        const Verdict v = practice.answer(QString());
        QVERIFY(!v.right);
        // An empty answer is an ordinary write: no saveFailure, logged with answer "" and right 0.
        QVERIFY(!v.saveFailure);
        QCOMPARE(events(), (QList<QVariantList>{{1, kMonday.toSecsSinceEpoch(), 0, "", 0, 1}}));
    }

    void handInLogsEveryAnsweredQuestion_data()
    {
        QTest::addColumn<bool>("mockExam");
        QTest::addColumn<int>("mode");
        QTest::newRow("chapter test") << false << 2;
        QTest::newRow("mock exam") << true << 3;
    }
    void handInLogsEveryAnsweredQuestion()
    {
        QFETCH(bool, mockExam);
        QFETCH(int, mode);
        handIn({"2", "", "135", "1", "", ""}, mockExam);
        // UpdateTestStatistics records the paper. Every event carries the data row's mode and the
        // clock's instant.
        UpdateTestStatistics(s);
        const qint64 at = kMonday.toSecsSinceEpoch();
        QCOMPARE(events(),
                 (QList<QVariantList>{{1, at, 1, "2", 0, mode}, {2, at, 1, "135", 0, mode}, {3, at, 0, "1", 0, mode}}));
        QCOMPARE(counters(1), (QList<int>{2, 2}));
        QCOMPARE(counters(3), (QList<int>{2, 1}));
        QCOMPARE(counters(6), (QList<int>{1, 1}));
        // Only the three answered questions get a memory state; id 6 gets none.
        QCOMPARE(s.BankConn->integers("select id from zkcg14zhjcb_memory order by id"), (QList<qint64>{1, 2, 3}));
    }

    // Whichever of the two writes fails, neither the counters nor the log nor the state is written.
    void aFailedWriteWritesNothing_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<QString>("failing");
        // Each trigger makes one of the writes abort inside the database, so the checks below show
        // that the other writes are not kept either.
        const QString log = "create trigger failing before insert on zkcg14zhjcb_log begin select raise(abort, "
                            "'disk I/O error'); end";
        const QString counters = "create trigger failing before update of selnum on zkcg14zhjcb_rows begin select "
                                 "raise(abort, 'locked'); end";
        const QString state = "create trigger failing before insert on zkcg14zhjcb_memory begin select "
                              "raise(abort, 'locked'); end";
        QTest::newRow("practice, log") << false << log;
        QTest::newRow("practice, counters") << false << counters;
        QTest::newRow("practice, state") << false << state;
        QTest::newRow("test, log") << true << log;
        QTest::newRow("test, counters") << true << counters;
    }
    void aFailedWriteWritesNothing()
    {
        QFETCH(bool, test);
        QFETCH(QString, failing);
        // The trigger is installed before any answer, so the very first write hits it.
        s.BankConn->execute(failing);
        if (test) {
            handIn({"2", "5", "", "", "", ""}, false);
            // For a paper, the failure reaches the caller as a DbError.
            QVERIFY_THROWS_EXCEPTION(DbError, UpdateTestStatistics(s));
        } else {
            openPractice();
            PracticeSession practice(s);
            const Verdict v = practice.answer("2");
            QVERIFY(v.right);
            // In practice, the failure is reported in the verdict instead, and the right or wrong
            // result is still given.
            QVERIFY(v.saveFailure);
            QCOMPARE(practice.question().selnum, 1); // shown as the bank holds it
            // Dropping the trigger before next() shows that the failed answer is not written later
            // when the session moves on.
            s.BankConn->execute("drop trigger failing");
            QVERIFY(practice.next()); // moving on does not write the answer after all
        }
        // Counters for ids 1 and 6 keep their fixture values, and the log and memory tables stay
        // empty.
        QCOMPARE(counters(1), (QList<int>{1, 1}));
        QCOMPARE(counters(6), (QList<int>{1, 1}));
        QCOMPARE(events(), QList<QVariantList>{});
        QCOMPARE(states(), QList<QVariantList>{});
    }

    void anEditRestartingHistoryForgetsTheLog()
    {
        openPractice();
        PracticeSession practice(s);
        // A wrong answer for id 1, whose key is 2, then a right one for id 6.
        practice.answer("1");
        QVERIFY(practice.next());
        practice.answer("5");
        practice.previous(); // back on id 1
        QuestionEdit edit(s);
        // Saving the unchanged initial edit returns an empty string. Here it leaves id 1 at 1
        // answered and 1 right, and removes id 1's event and state while id 6 keeps its own.
        QCOMPARE(edit.save(edit.initial()), QString());
        QCOMPARE(counters(1), (QList<int>{1, 1}));
        QCOMPARE(s.BankConn->integers("select id from zkcg14zhjcb_log"), QList<qint64>{6});
        QCOMPARE(s.BankConn->integers("select id from zkcg14zhjcb_memory"), QList<qint64>{6});
    }

    void startingStateFromCounters_data()
    {
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("hasState");
        QTest::addColumn<int>("dueIn");
        QTest::addColumn<double>("stability");
        // The expected stabilities come from the weight table: index 0 after a wrong start, index
        // 2 after a right one.
        const double afterOneWrong = memory::kDefaultWeights[0];
        const double afterOneRight = memory::kDefaultWeights[2];
        QTest::newRow("never answered") << 0 << 0 << false << 0 << 0.0;
        QTest::newRow("wrong once") << 1 << 0 << true << 0 << afterOneWrong;
        // The rows set the rule: more wrong than right starts from the wrong-answer state, due
        // today. A tie starts like a right answer, due in two days.
        QTest::newRow("more wrong than right") << 5 << 2 << true << 0 << afterOneWrong;
        QTest::newRow("as often right as wrong") << 2 << 1 << true << 2 << afterOneRight;
        QTest::newRow("right once") << 1 << 1 << true << 2 << afterOneRight;
        // Right three times, each on the day the one before made it due.
        QTest::newRow("right three times") << 3 << 3 << true << -1 << -1.0;
    }
    void startingStateFromCounters()
    {
        QFETCH(int, answered);
        QFETCH(int, right);
        QFETCH(bool, hasState);
        QFETCH(int, dueIn);
        QFETCH(double, stability);
        const Fsrs model;
        const qint64 day = 2461000;
        const std::optional<MemoryState> state = memory::StartingState(model, answered, right, day);
        QCOMPARE(state.has_value(), hasState);
        if (!state)
            return;
        // A negative dueIn asks for the figures of three right reviews, each on the due day the
        // previous one set. Only the gap to the due day and the stability are taken from the
        // chain.
        if (dueIn < 0) {
            std::optional<MemoryState> chain = model.review(std::nullopt, 0, true);
            chain = model.review(chain, chain->dueDay, true);
            chain = model.review(chain, chain->dueDay, true);
            dueIn = static_cast<int>(chain->dueDay - chain->lastDay);
            stability = chain->stability;
        }
        QCOMPARE(state->dueDay - day, dueIn);
        QCOMPARE(state->stability, stability);
        // Only a bound on the last review day is checked, not its exact value.
        QVERIFY(state->lastDay <= day);
    }

    // A bank opened for the first time with the log gets a state for every question its counters answered.
    void openingABankStartsStatesFromTheCounters()
    {
        // With both tables dropped, the bank looks as if opened for the first time, so Ensure has
        // to create them again.
        s.BankConn->execute("drop table zkcg14zhjcb_log");
        s.BankConn->execute("drop table zkcg14zhjcb_memory");
        s.BankConn->execute("update zkcg14zhjcb set selnum=3, rightnum=1 where id=1"); // wrong twice
        s.BankConn->execute("update zkcg14zhjcb set selnum=3, rightnum=2 where id=2"); // wrong once, right once
        answerlog::Ensure(*s.BankConn, s.Bank.table, kMonday);
        const qint64 today = dayOf(kMonday);
        QCOMPARE(s.BankConn->integers("select id from zkcg14zhjcb_memory order by id"), (QList<qint64>{1, 2}));
        // Id 1 (two wrong, one right) is due today. Id 2 (one wrong, two right) is due two days
        // on.
        QCOMPARE(s.BankConn->integers(QStringLiteral("select id from zkcg14zhjcb_memory where due_day<=%1").arg(today)),
                 QList<qint64>{1});
        QCOMPARE(s.BankConn->scalar("select due_day from zkcg14zhjcb_memory where id=2").toLongLong(), today + 2);

        // Its next answer goes on from there.
        openPractice();
        PracticeSession practice(s);
        QVERIFY(practice.answer("2").right);
        const Fsrs model;
        const MemoryState next = model.review(memory::StartingState(model, 2, 0, today), today, true);
        // Only id 1's row is compared: its right answer today must continue from the state Ensure
        // gave it.
        compareStates(states().mid(0, 1), {{1, next.difficulty, next.stability, next.lastDay, next.dueDay}});
    }

    void recomputingGivesTheStatesAnsweringLeft()
    {
        s.BankConn->execute("update zkcg14zhjcb set selnum=4, rightnum=3 where id=3"); // counted before the log
        openPractice();
        PracticeSession practice(s);
        const QStringList answers = {"2", "1", "135", "2", "2", "1"};
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 0; i < answers.size(); ++i) {
                // In the second pass, odd positions get "9", which matches none of the keys, so
                // the passes differ in which questions are wrong.
                practice.answer(pass == 1 && i % 2 ? QStringLiteral("9") : answers[i]);
                practice.next();
            }
            // The gaps between passes grow (two, three, then four days), so reviews fall at
            // different intervals.
            clock.setNow(clock.now().addDays(pass + 2));
            PracticeSession::build(s);
        }
        const QList<QVariantList> kept = states();
        // All six questions have states, including id 3, whose counters were set before any event
        // was logged.
        QCOMPARE(kept.size(), 6);
        // Recomputing from the log with a default Fsrs must reproduce the states that were kept
        // answer by answer.
        answerlog::Recompute(*s.BankConn, s.Bank.table, Fsrs{}, clock.now());
        compareStates(states(), kept);

        // Recomputed with retention 0.8, no due day may come earlier than the kept one, and at
        // least one must come later.
        answerlog::Recompute(*s.BankConn, s.Bank.table, Fsrs(0.8), clock.now());
        const QList<QVariantList> lenient = states();
        int later = 0;
        for (int i = 0; i < kept.size(); ++i) {
            QVERIFY(lenient[i][4].toLongLong() >= kept[i][4].toLongLong());
            later += lenient[i][4].toLongLong() > kept[i][4].toLongLong() ? 1 : 0;
        }
        QVERIFY(later > 0);
    }

    void carryingHistoryCarriesTheLogOfQuestionsKept()
    {
        openPractice();
        PracticeSession practice(s);
        practice.answer("2");
        QVERIFY(practice.next());
        practice.answer("5");
        QVERIFY(practice.next());
        practice.answer("135"); // id 2
        const QList<QVariantList> logged = events();
        CloseBankDb(s);

        // A second fixture folder holds the newer bank. Its table starts from the fixture rows,
        // not from the answers given above.
        FixtureFolder newer;
        DbConnection bank(newer.dataPath("test.dat"));
        // Of the three events logged above, only those for ids 1 and 6 (logged[0] and logged[1])
        // are expected to arrive.
        bank.execute("update zkcg14zhjcb set da='13' where id=2"); // another key: its counts start afresh
        // The old bank was closed first and is read here from its file path.
        CarryAnswerHistory(bank, folder->dataPath("test.dat"));
        QCOMPARE(bank.query("select id, at, right, answer, seconds, mode from zkcg14zhjcb_log order by id").rows,
                 (QList<QVariantList>{logged[0], logged[1]}));
        QCOMPARE(bank.integers("select id from zkcg14zhjcb_memory order by id"), (QList<qint64>{1, 6}));
        // Id 1 carries the answer given above on top of its fixture count, while id 2 ends at 1.
        QCOMPARE(bank.integers("select selnum from zkcg14zhjcb where id in (1, 2) order by id"), (QList<qint64>{2, 1}));
    }
};

QTEST_MAIN(AnswerLogTest)
#include "tst_answerlog.moc"
