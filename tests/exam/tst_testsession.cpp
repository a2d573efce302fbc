/*
 * Runs the chapter-test flow against a fixture bank: building a paper from filters, scoring,
 * writing statistics, the countdown, moving between questions, hand-in, review and the final score
 * row. init() gives each test a fresh fixture folder and a fresh SessionState whose clock is a
 * ManualClock, and it opens the bank; cleanup() closes it. Tests fill s.Questions with
 * BuildChapterTest, wrap the state in a TestSession, and move the clock by hand, so every
 * time-dependent result is fixed. The helpers read test.dat and score.dat through connections of
 * their own, so they see what was written to the files.
 */
#include "builders/TestBuilder.h"
#include "exam/TestScoring.h"
#include "exam/TestSession.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

using Move = TestSession::Move;

class TestSessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    // Injected as s.Clock in init(), so tick(), logged seconds and time used move only when a test
    // calls advance() or setNow().
    ManualClock clock;
    // Shared with every TestSession a test builds, and rebuilt from scratch in init() before each
    // test.
    SessionState s;

    // Runs `sql` on the session's own bank connection and collects the first column of each row as
    // ints, for example the ids that still carry havesel=1.
    QList<int> ids(const QString &sql)
    {
        QList<int> out;
        for (const auto &row : s.BankConn->query(sql).rows)
            out << row[0].toInt();
        return out;
    }
    // Walks the paper's recordset from its first row and collects each id.
    QList<int> paperIds()
    {
        QList<int> out;
        Recordset &rs = s.Questions.rows();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.field("id").toInt();
        // Rewinds, so checks of position() made after this walk still see the first question.
        rs.moveFirst();
        return out;
    }
    // Returns {selnum, rightnum} for one question through a separate connection to test.dat; at(0)
    // expects the id to exist.
    QList<int> counters(int id)
    {
        DbConnection bank(folder->dataPath("test.dat"));
        const auto row = bank.query("select selnum, rightnum from zkcg14zhjcb where id=?", {id}).rows.at(0);
        return {row[0].toInt(), row[1].toInt()};
    }
    // Every row of the score table in score.dat, read through a new connection.
    QueryResult scores() { return DbConnection(folder->dataPath("score.dat")).query("select * from score"); }
    // The whole bank as one paper: ids 1, 6 (single), 2 (multiple), 3 (true/false), 4 (calculation), 5 (comprehensive).
    void openWholeBank(int minutes = 90, int submitAfter = 0)
    {
        // Clearing both filters makes the paper the whole bank. QVERIFY here returns only from
        // this helper when it fails.
        s.ChapterFilter.clear();
        s.HistoryFilter.clear();
        s.ExamMinutes = minutes;
        s.SubmitAfterMinutes = submitAfter;
        QVERIFY(BuildChapterTest(s));
    }
    // Ticks once a second, `count` times; returns the last tick.
    CountdownTick run(TestSession &t, int count)
    {
        // Each step moves the clock by exactly one second, so `count` ticks are `count` seconds;
        // if `count` is 0, a default tick comes back.
        CountdownTick last;
        for (int i = 0; i < count; ++i) {
            clock.advance(1000);
            last = t.tick();
        }
        return last;
    }

private slots:
    void init()
    {
        // A new folder per test, so the bank and score files start from the fixture every time.
        folder = std::make_unique<FixtureFolder>();
        // Cleared before the clock and program folder are set, so no field carries over from the
        // previous test.
        s = SessionState();
        s.Clock = &clock;
        s.ProgramDir = folder->path();
        PrepareChosenBank(s);
        s.SessionMode = QStringLiteral("章节测试");
        s.ChapterLabel = QStringLiteral("全部章节");
        // Six, as many questions as the fixture bank holds.
        s.TotalPlanned = 6;
        OpenBankDb(s);
        // With havesel set on every row, the tests can show that building a paper leaves it only
        // on the chosen rows (and on none when nothing matches).
        s.BankConn->execute("update zkcg14zhjcb set havesel=1"); // leftovers of an earlier session
    }
    void cleanup() { CloseBankDb(s); }

    void paperHoldsEveryQuestionOfTheFiltersWhateverTheTypes()
    {
        // Ids 3, 4 and 5 get one wrong answer each, so the history filter selnum-rightnum>0
        // matches exactly them.
        s.BankConn->execute("update zkcg14zhjcb set selnum=2, rightnum=1 where id in (3, 4, 5)");
        s.ChapterFilter = " and zh= 2";
        s.HistoryFilter = " and selnum-rightnum>0 ";
        s.PlanCount = {0, 0, 1, 0, 0}; // calculation unticked: decides the planned total only
        QVERIFY(BuildChapterTest(s));
        // Only 3 and 4 remain, so id 5 falls outside chapter 2; the calculation question 4 stays
        // in although its type is unticked.
        QCOMPARE(paperIds(), (QList<int>{3, 4}));
        QCOMPARE(ids("select id from zkcg14zhjcb where havesel=1 order by id"), (QList<int>{3, 4}));
        QCOMPARE(s.Questions.count(), 2);
        // Keys follow the paper order: "2" for id 3, then "1" for id 4.
        QCOMPARE(s.Questions.keys(), (QStringList{"2", "1"}));
        QCOMPARE(s.Questions.answers(), (QStringList{"", ""}));
        QCOMPARE(s.Questions.position(), 1);
    }

    void paperOrderIsTypeThenId()
    {
        openWholeBank();
        // Two single-choice questions by id, then the multiple-choice, true/false, calculation and
        // comprehensive ones.
        QCOMPARE(paperIds(), (QList<int>{1, 6, 2, 3, 4, 5}));
        QCOMPARE(s.Questions.keys(), (QStringList{"2", "5", "135", "2", "1", "1"}));
    }

    void emptyFlaggedSetOpensNothing()
    {
        s.ChapterFilter = " and zh= 1";
        s.HistoryFilter = " and bz=true ";
        // No question in chapter 1 is marked, so the build fails and leaves the paper closed and
        // empty.
        QVERIFY(!BuildChapterTest(s));
        QVERIFY(!s.Questions.isOpen());
        QCOMPARE(s.Questions.count(), 0);
        // Even a failed build clears the havesel flags that init() set.
        QCOMPARE(ids("select id from zkcg14zhjcb where havesel=1"), QList<int>{});
    }

    void percentScore_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("score");
        // The score is truncated: 2 of 3 is 66.67 and gives 66. The 29, 57 and 58 of 100 rows each
        // expect one below the exact percentage, which pins down how the scorer computes it.
        QTest::newRow("2 of 3") << 2 << 3 << 66;
        QTest::newRow("29 of 100") << 29 << 100 << 28;
        QTest::newRow("57 of 100") << 57 << 100 << 56;
        QTest::newRow("58 of 100") << 58 << 100 << 57;
        QTest::newRow("29 of 50") << 29 << 50 << 57;
        QTest::newRow("none") << 0 << 5 << 0;
        QTest::newRow("all") << 7 << 7 << 100;
        // No questions gives 0 rather than a division by zero.
        QTest::newRow("empty paper") << 0 << 0 << 0;
    }
    void percentScore()
    {
        QFETCH(int, right);
        QFETCH(int, count);
        QFETCH(int, score);
        // Every key is "2". The first `right` answers match it; the rest alternate between "" and
        // "3". For count 5 and right 0 that gives "", "3", "", "3", "".
        const QStringList keys(count, "2");
        QStringList answers(count, "");
        for (int i = 0; i < count; ++i)
            answers[i] = i < right ? "2" : (i % 2 ? "3" : ""); // wrong and unanswered alike
        QCOMPARE(PercentScore(keys, answers), score);
        QCOMPARE(RightCount(keys, answers), right);
        // ScorePaper gives the same score as PercentScore, as a float.
        QCOMPARE(ScorePaper(s, keys, answers), float(score));
    }

    void statisticsCountAnsweredAndRightOnly()
    {
        openWholeBank();
        // Against keys 2, 5, 135, 2, 1, 1 in paper order: positions 1 and 4 are right, 2 and 5 are
        // wrong, 3 and 6 are empty.
        const QStringList answers{"2", "1", "", "2", "2", ""}; // right, wrong, none, right, wrong, none
        for (int i = 0; i < answers.size(); ++i)
            s.Questions.setAnswer(i + 1, answers[i]);
        // Leaves the cursor away from the first row, to show that the update puts it back at
        // position 1.
        s.Questions.rows().moveTo(4);
        // Returns the number answered: 4 of 6.
        QCOMPARE(UpdateTestStatistics(s), 4);
        QCOMPARE(s.Questions.position(), 1);
        // The fixture starts each question at {1, 1}. An answered question gains one try and a
        // right one also gains one right: id 1 becomes {2, 2}, id 6 {2, 1}, and the unanswered ids
        // 2 and 5 stay {1, 1}.
        QCOMPARE(counters(1), (QList<int>{2, 2}));
        QCOMPARE(counters(6), (QList<int>{2, 1}));
        QCOMPARE(counters(2), (QList<int>{1, 1}));
        QCOMPARE(counters(3), (QList<int>{2, 2}));
        QCOMPARE(counters(4), (QList<int>{2, 1}));
        QCOMPARE(counters(5), (QList<int>{1, 1}));
        // Unanswered questions are shown with × like wrong ones.
        QCOMPARE(ResultItems(s.Questions.keys(), s.Questions.answers()),
                 (QStringList{"1√", "2×", "3×", "4√", "5×", "6×"}));
    }

    void countdown_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("submitAfter");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("timeUp");
        // The text shows the seconds left: 90 minutes is 5400 s, and one tick leaves 5399, that is
        // 1:29:59.
        QTest::newRow("first tick") << 90 << 30 << 1 << "剩余时间 1:29:59" << false << false;
        QTest::newRow("last second") << 90 << 30 << 5399 << "剩余时间 0:00:01" << true << false;
        QTest::newRow("time up") << 90 << 30 << 5400 << "时间到！" << true << true;
        // Hand-in opens only once more than submitAfter*60 seconds have passed: 1800 ticks are not
        // enough, 1801 are.
        QTest::newRow("delay not yet passed") << 90 << 30 << 1800 << "剩余时间 1:00:00" << false << false;
        QTest::newRow("delay passed") << 90 << 30 << 1801 << "剩余时间 0:59:59" << true << false;
        QTest::newRow("no delay") << 90 << 0 << 1 << "剩余时间 1:29:59" << true << false;
        // A delay as long as the exam keeps hand-in closed up to the last second.
        QTest::newRow("delay as long as the exam") << 2 << 2 << 119 << "剩余时间 0:00:01" << false << false;
        // 999 minutes is 59940 s; one tick leaves 59939, shown as 16:38:59 with the hours
        // unwrapped.
        QTest::newRow("999 minutes") << 999 << 0 << 1 << "剩余时间 16:38:59" << true << false;
        QTest::newRow("999 minutes, last second") << 999 << 0 << 59939 << "剩余时间 0:00:01" << true << false;
        QTest::newRow("999 minutes, time up") << 999 << 0 << 59940 << "时间到！" << true << true;
    }
    void countdown()
    {
        QFETCH(int, minutes);
        QFETCH(int, submitAfter);
        QFETCH(int, ticks);
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QFETCH(bool, timeUp);
        openWholeBank(minutes, submitAfter);
        TestSession t(s);
        QCOMPARE(t.totalSeconds(), minutes * 60);
        const CountdownTick last = run(t, ticks);
        QCOMPARE(last.text, text);
        QCOMPARE(last.handInAllowed, allowed);
        QCOMPARE(last.timeUp, timeUp);
    }

    void lateTicksDoNotLengthenTheExam()
    {
        openWholeBank(90, 30);
        TestSession t(s);
        // 990 ms already counts as the first second, so the text matches one full tick.
        clock.advance(990); // a little early: still its second
        QCOMPARE(t.tick().text, QStringLiteral("剩余时间 1:29:59"));
        clock.advance(40 * 60 * 1000 + 10); // the event loop was held up for 40 minutes
        const CountdownTick late = t.tick();
        // The remaining time follows the clock, not the number of ticks: about 2401 s have passed,
        // which leaves 2999 s, shown as 0:49:59.
        QCOMPARE(late.text, QStringLiteral("剩余时间 0:49:59"));
        QVERIFY(late.handInAllowed);
        clock.advance(3 * 3600 * 1000);
        QVERIFY(t.tick().timeUp);
        t.handIn({});
        // The clock is now hours past the start, yet time used stays at 1:29:59, inside the exam's
        // 90 minutes.
        QCOMPARE(t.scoreRow().timeUsed, QStringLiteral("1:29:59"));
    }

    void navigationStoresTheAnswerLeftAndStaysAtTheEnds()
    {
        openWholeBank();
        TestSession t(s);
        // leave() stores the answer on the current question before moving. Previous on the first
        // question stays there.
        t.leave(Move::Previous, "3"); // on the first: shows the first again
        QCOMPARE(t.position(), 1);
        QCOMPARE(s.Questions.answer(1), QStringLiteral("3"));
        t.leave(Move::Next, "2");
        QCOMPARE(t.position(), 2);
        QCOMPARE(s.Questions.answer(1), QStringLiteral("2"));
        t.leave(Move::Last, "");
        QCOMPARE(t.position(), 6);
        QCOMPARE(s.Questions.answer(2), QString());
        // Next on the last question stays there too, but the answer is still stored.
        t.leave(Move::Next, "1");
        QCOMPARE(t.position(), 6);
        QCOMPARE(t.givenAnswer(), QStringLiteral("1"));
        t.leave(Move::First, "2"); // a changed mind is stored too
        QCOMPARE(t.position(), 1);
        QCOMPARE(s.Questions.answers(), (QStringList{"2", "", "", "", "", "2"}));
        // Moving between questions writes no statistics; only the hand-in does.
        QCOMPARE(counters(1), (QList<int>{1, 1})); // nothing written before the hand-in
        QVERIFY(!t.handedIn());
    }

    void markIsWrittenAtOnce()
    {
        openWholeBank();
        TestSession t(s);
        // Moves to position 2, which is id 6.
        t.leave(Move::Next, "");
        // An empty result means the mark was written with no failure, and a fresh connection
        // already sees bz=1.
        QVERIFY(!t.setMarked(true));
        QCOMPARE(DbConnection(folder->dataPath("test.dat")).scalar("select bz from zkcg14zhjcb where id=6").toInt(), 1);
    }

    // Each answer is logged with the time its question was shown, over every visit before the hand-in.
    void answersAreLoggedWithTheirSeconds()
    {
        openWholeBank();
        TestSession t(s);
        // Trace: question 1 is shown 20 s, question 6 for 5 s, question 1 again for 7 s and
        // question 6 again for 3 s, so the log holds 1:27 and 6:8.
        clock.advance(20000);
        t.leave(Move::Next, "2"); // question 1
        clock.advance(5000);
        t.leave(Move::Previous, "1"); // question 6
        clock.advance(7000);
        t.leave(Move::Next, "2"); // question 1 again
        clock.advance(3000);
        t.handIn("5"); // question 6 again
        clock.advance(60000);
        t.review(1);
        t.handIn("1"); // a review's time is nobody's
        DbConnection bank(folder->dataPath("test.dat"));
        QCOMPARE(bank.scalar("select group_concat(id || ':' || seconds, ' ') from "
                             "(select * from zkcg14zhjcb_log order by id)")
                     .toString(),
                 QStringLiteral("1:27 6:8"));
    }

    void wholeChapterTestToItsScoreRow()
    {
        openWholeBank(90, 30);
        TestSession t(s);
        // Answer: 1 right, 6 wrong, 2 right, 3 unanswered, 4 right (会做), 5 wrong (不会).
        t.leave(Move::Next, "2");
        t.leave(Move::Next, "1");
        t.leave(Move::Next, "135");
        t.leave(Move::Next, "");
        t.leave(Move::Next, "1");
        // 2399 ticks leave 5400 - 2399 = 3001 s, shown as 0:50:01.
        QCOMPARE(run(t, 2399).text, QStringLiteral("剩余时间 0:50:01"));

        const HandInResult first = t.handIn("2");
        QVERIFY(first.first);
        QVERIFY(!first.saveFailure);
        QVERIFY(t.handedIn());
        QCOMPARE(t.scoreRow().timeUsed, QStringLiteral("0:39:59"));
        // 3 right of 6 gives 50. Answered is 5 because id 3 was left empty.
        QCOMPARE(t.score(), 50.0f);
        QCOMPARE(t.scoreRow().answered, 5);
        QCOMPARE(t.rightCount(), 3);
        QCOMPARE(t.resultItems(), (QStringList{"1√", "2×", "3√", "4×", "5√", "6×"}));
        // id 6 was wrong, so it gains a try but no right; id 3 was unanswered and keeps {1, 1}.
        QCOMPARE(counters(6), (QList<int>{2, 1}));
        QCOMPARE(counters(3), (QList<int>{1, 1}));

        // Review: question 2 corrected, then handed in again, as often as wanted.
        t.review(2);
        QCOMPARE(t.position(), 2);
        QCOMPARE(t.givenAnswer(), QStringLiteral("1"));
        run(t, 60);
        // A later hand-in is not the first one: it answers "5" on position 2 (id 6) and is graded
        // again.
        QVERIFY(!t.handIn("5").first);
        t.review(4);
        t.handIn("2");
        // Both corrections count toward rightCount, but score, time used, answered count and bank
        // counters stay as the first hand-in set them.
        QCOMPARE(t.rightCount(), 5);
        QCOMPARE(t.score(), 50.0f);
        QCOMPARE(t.scoreRow().timeUsed, QStringLiteral("0:39:59"));
        QCOMPARE(t.scoreRow().answered, 5);
        QCOMPARE(counters(6), (QList<int>{2, 1}));
        QCOMPARE(counters(3), (QList<int>{1, 1}));

        clock.setNow(QDateTime(QDate(2024, 5, 6), QTime(11, 2, 3)));
        // An empty result means the score row was written; finishing also closes the paper and the
        // bank connection.
        QVERIFY(!t.finish());
        QVERIFY(t.finished());
        QVERIFY(!s.Questions.isOpen() && !s.BankConn);
        const QueryResult rows = scores();
        QCOMPARE(rows.rows.size(), 1);
        const QVariantList row = rows.rows.at(0);
        QCOMPARE(row[0].toString(), QStringLiteral("章节测试"));
        QCOMPARE(row[1].toString(), QStringLiteral("2024-05-06 11:02:03"));
        QCOMPARE(row[2].toString(), QStringLiteral("财管习题1"));
        QCOMPARE(row[3].toString(), QStringLiteral("全部章节"));
        // Column 4 holds the first hand-in's score; column 5 holds the rescored paper, 5 of 6,
        // which gives 83.33 truncated to 83.
        QCOMPARE(row[4].toDouble(), 50.0);
        QCOMPARE(row[5].toDouble(), 83.0); // 5 of 6 right after the corrections
        QCOMPARE(row[6].toInt(), 6);
        QCOMPARE(row[7].toInt(), 5);
        QCOMPARE(row[8].toString(), QStringLiteral("0:39:59"));
        // A second finish writes nothing more.
        QVERIFY(!t.finish()); // once only
        QCOMPARE(scores().rows.size(), 1);
    }

    void allRightIsCorrectedToAHundred()
    {
        // Chapter 1 holds two questions, keys "2" and "135", and both are answered right below.
        s.ChapterFilter = " and zh= 1";
        s.ExamMinutes = 10;
        QVERIFY(BuildChapterTest(s));
        TestSession t(s);
        t.leave(Move::Next, "2");
        t.handIn("135");
        QCOMPARE(t.score(), 100.0f);
        QVERIFY(t.allRight());
        QVERIFY(!t.finish());
        // The score row's column 5 is 100 as well.
        QCOMPARE(scores().rows.at(0)[5].toDouble(), 100.0);
    }

    void historyFailureIsReportedAndTheBankUnchanged()
    {
        openWholeBank();
        // The trigger aborts every selnum update on zkcg14zhjcb_rows, so writing the statistics at
        // hand-in fails.
        s.BankConn->execute("create trigger locked before update of selnum on zkcg14zhjcb_rows begin select "
                            "raise(abort, 'locked'); end");
        TestSession t(s);
        const HandInResult r = t.handIn("2");
        QVERIFY(r.first);
        QVERIFY(r.saveFailure);
        // The failure is reported as Busy, but the paper still counts as handed in and scored: 1
        // of 6 right, 16.67 truncated to 16.
        QCOMPARE(r.saveFailure->kind, FailureKind::Busy);
        QVERIFY(t.handedIn());
        QCOMPARE(t.score(), 16.0f);
        // id 1 keeps {1, 1}, so nothing of the failed write stays in the bank.
        QCOMPARE(counters(1), (QList<int>{1, 1}));
        t.review(3); // the paper can still be walked
        QCOMPARE(t.position(), 3);
    }

    // A score row that cannot be written is told, and can be tried again: the test stays open.
    void scoreRowFailureCanBeRetriedOrAbandoned()
    {
        openWholeBank();
        TestSession t(s);
        t.handIn("2");
        const QString scoreFile = folder->dataPath("score.dat");
        // With score.dat moved away, finish() reports Missing and the test stays open, bank
        // connection included.
        QVERIFY(QFile::rename(scoreFile, scoreFile + ".away"));
        const std::optional<Failure> failure = t.finish();
        QVERIFY(failure);
        QCOMPARE(failure->kind, FailureKind::Missing);
        QVERIFY(!t.finished());
        QVERIFY(s.BankConn);
        QVERIFY(QFile::rename(scoreFile + ".away", scoreFile));
        QVERIFY(!t.finish());
        QVERIFY(t.finished());
        QCOMPARE(scores().rows.size(), 1);
        // Column 7 is the answered count: only the first question was answered.
        QCOMPARE(scores().rows.at(0)[7].toInt(), 1);

        // finish() closed the bank, so it is reopened before a second test is built.
        OpenBankDb(s);
        openWholeBank();
        TestSession again(s);
        again.handIn("2");
        // abandon() ends the test and closes the bank without writing a score row: the table still
        // holds one.
        again.abandon();
        QVERIFY(again.finished());
        QVERIFY(!s.Questions.isOpen() && !s.BankConn);
        QCOMPARE(scores().rows.size(), 1);
    }
};

// The fixture bank renders its case pictures, which needs the GUI; the code under test does not.
QTEST_MAIN(TestSessionTest)
#include "tst_testsession.moc"
