#include "builders/TestBuilder.h"
#include "exam/PaperRecovery.h"
#include "exam/RunningPaper.h"
#include "exam/TestSession.h"
#include "platform/Database.h"
#include "practice/PracticeRules.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QTextStream>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

using Move = TestSession::Move;

namespace {

// The child process of the kill test: writes answer k (its own number) at position k mod n + 1
// with k seconds shown and used, k = 1, 2, …, and prints each k once it is written, until it is killed.
int keepAnsweringUntilKilled(const QString &scoreFile)
{
    DbConnection scores(scoreFile);
    const std::optional<RunningPaper> paper = runningpaper::Load(scores);
    if (!paper || paper->ids.isEmpty())
        return 1;
    const int n = int(paper->ids.size());
    QTextStream out(stdout);
    for (int k = 1;; ++k) {
        runningpaper::StoreAnswer(scores, k % n + 1, QString::number(k), k, k, QDateTime::currentDateTime());
        out << k << Qt::endl;
    }
}

} // namespace

// A test cut off at any moment (the objects dropped without their end, as a kill leaves them) is
// found on the next start: offered with its answers and time, or given its one score row.
class RunningPaperTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    ManualClock clock;
    SessionState s;

    QList<qint64> paperIds()
    {
        QList<qint64> out;
        for (const QString &id : s.Questions.rows().columnTexts("id"))
            out << id.toLongLong();
        return out;
    }
    QList<int> counters(int id)
    {
        DbConnection bank(folder->dataPath("test.dat"));
        const auto row = bank.query("select selnum, rightnum from zkcg14zhjcb where id=?", {id}).rows.at(0);
        return {row[0].toInt(), row[1].toInt()};
    }
    int loggedAnswers()
    {
        DbConnection bank(folder->dataPath("test.dat"));
        return bank.scalar("select count(*) from zkcg14zhjcb_log").toInt();
    }
    // "id:seconds" of every logged answer, by id.
    QString loggedSeconds()
    {
        DbConnection bank(folder->dataPath("test.dat"));
        return bank
            .scalar("select group_concat(id || ':' || seconds, ' ') from (select * from zkcg14zhjcb_log order by id)")
            .toString();
    }
    QueryResult scores() { return DbConnection(folder->dataPath("score.dat")).query("select * from score"); }
    std::optional<RunningPaper> stored()
    {
        DbConnection scores(folder->dataPath("score.dat"));
        return runningpaper::Load(scores);
    }
    // The next start's session: the settings of the folder, nothing open.
    void restart()
    {
        CloseBankDb(s);
        s = SessionState();
        s.Clock = &clock;
        s.ProgramDir = folder->path();
    }
    // The whole bank as a 90-minute chapter test: ids 1, 6 (keys 2, 5), 2 (135), 3 (2), 4 (1), 5 (1).
    // Answers 1 right, 6 wrong, 2 right, after 65 seconds; then the program is cut off.
    std::unique_ptr<TestSession> answerSome(int submitAfterMinutes = 0)
    {
        s.ExamMinutes = 90;
        s.SubmitAfterMinutes = submitAfterMinutes;
        if (!BuildChapterTest(s))
            failLoudly("no paper");
        auto test = std::make_unique<TestSession>(s);
        clock.advance(20000);
        test->leave(Move::Next, "2");
        test->leave(Move::Next, "4");
        clock.advance(45000);
        test->leave(Move::Next, "135");
        return test;
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        restart();
        PrepareChosenBank(s);
        s.SessionMode = QStringLiteral("章节测试");
        s.SessionTitle = QStringLiteral("财务管理");
        s.ChapterLabel = QStringLiteral("全部章节");
        s.TotalPlanned = 6;
        OpenBankDb(s);
    }
    void cleanup() { CloseBankDb(s); }

    void answersAreKeptAsTheQuestionsAreLeft()
    {
        auto test = answerSome();
        test.reset(); // cut off: no hand-in, no end
        const std::optional<RunningPaper> paper = stored();
        QVERIFY(paper);
        QCOMPARE(int(paper->stage), int(RunningPaper::Stage::Answering));
        QCOMPARE(paper->ids, (QList<qint64>{1, 6, 2, 3, 4, 5}));
        QCOMPARE(paper->keys, (QStringList{"2", "5", "135", "2", "1", "1"}));
        QCOMPARE(paper->answers, (QStringList{"2", "4", "135", "", "", ""}));
        QCOMPARE(paper->seconds, (QList<int>{20, 0, 45, 0, 0, 0}));
        QCOMPARE(paper->usedSeconds, 65);
        QCOMPARE(paper->remainingSeconds(), 90 * 60 - 65);
        QCOMPARE(paper->mode, QStringLiteral("章节测试"));
        // The answer history of the bank is written only by the hand-in.
        QCOMPARE(counters(1), (QList<int>{1, 1}));
        QCOMPARE(loggedAnswers(), 0);
    }

    void nextStartOffersTheUnfinishedPaperAndGoesOn()
    {
        answerSome(2).reset();
        restart();
        const LeftOverPaper found = RecoverPaper(s);
        QVERIFY(!found.recorded);
        QVERIFY(found.unfinished);
        QCOMPARE(found.unfinished->answeredCount(), 3);

        QVERIFY(ReopenPaper(s, *found.unfinished));
        TestSession test(s, *found.unfinished);
        QCOMPARE(paperIds(), (QList<qint64>{1, 6, 2, 3, 4, 5}));
        QCOMPARE(s.Questions.answers(), (QStringList{"2", "4", "135", "", "", ""}));
        QCOMPARE(s.SessionTitle, QStringLiteral("财务管理"));
        QCOMPARE(test.givenAnswer(), QStringLiteral("2"));
        // The countdown goes on from the seconds used; 交卷 after 120 of them, counted from the first start.
        clock.advance(1000);
        CountdownTick tick = test.tick();
        QCOMPARE(tick.text, QStringLiteral("剩余时间 ") + ClockText(90 * 60 - 66));
        QVERIFY(!tick.handInAllowed);
        clock.advance(54000);
        QVERIFY(!test.tick().handInAllowed);
        clock.advance(1000);
        QVERIFY(test.tick().handInAllowed);
        // Answers go on being kept, at the positions of the reopened paper.
        test.review(4);
        test.record("1");
        QCOMPARE(stored()->answers, (QStringList{"2", "4", "135", "1", "", ""}));
        QCOMPARE(stored()->usedSeconds, 121);
    }

    void handingInAResumedPaperWritesTheHistoryOnceAndOneScoreRow()
    {
        answerSome().reset();
        restart();
        const RunningPaper paper = *RecoverPaper(s).unfinished;
        QVERIFY(ReopenPaper(s, paper));
        TestSession test(s, paper);
        QVERIFY(test.handIn(test.givenAnswer()).first);
        QCOMPARE(test.scoreRow().timeUsed, QStringLiteral("0:01:05"));
        QCOMPARE(test.score(), 33.0f);
        QVERIFY(!test.finish());
        QCOMPARE(counters(1), (QList<int>{2, 2}));
        QCOMPARE(counters(6), (QList<int>{2, 1}));
        QCOMPARE(counters(3), (QList<int>{1, 1}));
        QCOMPARE(loggedAnswers(), 3);
        QCOMPARE(loggedSeconds(), QStringLiteral("1:20 2:45 6:0")); // the seconds before the cut-off count
        const QueryResult rows = scores();
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][0].toString(), QStringLiteral("章节测试"));
        QCOMPARE(rows.rows[0][4].toDouble(), 33.0);
        QCOMPARE(rows.rows[0][7].toInt(), 3);
        QCOMPARE(rows.rows[0][8].toString(), QStringLiteral("0:01:05"));
        QVERIFY(!stored());
        restart();
        const LeftOverPaper again = RecoverPaper(s);
        QVERIFY(!again.unfinished && !again.recorded);
    }

    // Cut off after the hand-in: the paper is found HandedIn, or HandingIn with or without its
    // answer history in the bank. Each gets exactly one score row and one count of the history.
    void paperHandedInGetsItsScoreRowOnTheNextStart_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("historyWritten");
        QTest::newRow("handed in") << int(RunningPaper::Stage::HandedIn) << true;
        QTest::newRow("cut off after the history") << int(RunningPaper::Stage::HandingIn) << true;
        QTest::newRow("cut off before the history") << int(RunningPaper::Stage::HandingIn) << false;
    }
    void paperHandedInGetsItsScoreRowOnTheNextStart()
    {
        QFETCH(int, stage);
        QFETCH(bool, historyWritten);
        {
            auto test = answerSome();
            if (historyWritten) {
                test->tick();
                test->handIn("");
                test->review(2);
                test->record("5"); // corrected in the review
            }
        }
        {
            // The stage the kill left.
            RunningPaper paper = *stored();
            paper.stage = RunningPaper::Stage(stage);
            if (!historyWritten) {
                paper.score = 33;
                paper.timeUsed = "0:01:05";
                paper.handInAt = clock.now();
            }
            DbConnection scoreFile(folder->dataPath("score.dat"));
            runningpaper::StoreStage(scoreFile, paper);
        }
        restart();
        clock.advance(3600 * 1000);
        const LeftOverPaper found = RecoverPaper(s);
        QVERIFY(!found.unfinished);
        QVERIFY(found.recorded);
        QCOMPARE(found.recorded->score, 33.0);
        QCOMPARE(counters(1), (QList<int>{2, 2}));
        QCOMPARE(counters(6), (QList<int>{2, 1}));
        QCOMPARE(loggedAnswers(), 3);
        QueryResult rows = scores();
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows[0][4].toDouble(), 33.0);
        QCOMPARE(rows.rows[0][5].toDouble(), historyWritten ? 50.0 : 33.0); // 订正: the review's correction
        QCOMPARE(rows.rows[0][7].toInt(), 3);
        QCOMPARE(rows.rows[0][8].toString(), QStringLiteral("0:01:05"));
        QVERIFY(!stored());
        // The start after finds nothing to do.
        restart();
        const LeftOverPaper again = RecoverPaper(s);
        QVERIFY(!again.unfinished && !again.recorded);
        QCOMPARE(scores().rows.size(), 1);
        QCOMPARE(loggedAnswers(), 3);
    }

    void endingTheTestLeavesNoPaper_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::newRow("结束考试") << true;
        QTest::newRow("abandoned") << false;
    }
    void endingTheTestLeavesNoPaper()
    {
        QFETCH(bool, finished);
        auto test = answerSome();
        test->handIn("");
        if (finished)
            QVERIFY(!test->finish());
        else
            test->abandon();
        QVERIFY(!stored());
        QCOMPARE(scores().rows.size(), finished ? 1 : 0);
    }

    // Killed at whatever moment: the paper holds the last answer written or the one after it, its
    // seconds with it.
    void killWhileAnsweringLeavesTheLastOrTheNextAnswer_data()
    {
        QTest::addColumn<int>("written");
        QTest::newRow("early") << 5;
        QTest::newRow("later") << 200;
        QTest::newRow("long after") << 1000;
    }
    void killWhileAnsweringLeavesTheLastOrTheNextAnswer()
    {
        QFETCH(int, written);
        answerSome().reset();
        CloseBankDb(s);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--keep-answering", folder->dataPath("score.dat")});
        QVERIFY(child.waitForStarted());
        int last = 0;
        while (last < written && child.waitForReadyRead(60000))
            while (child.canReadLine())
                last = child.readLine().trimmed().toInt();
        child.kill();
        QVERIFY(child.waitForFinished());
        while (child.canReadLine())
            last = child.readLine().trimmed().toInt();
        QVERIFY(last >= written);

        const std::optional<RunningPaper> paper = stored();
        QVERIFY(paper);
        const int used = paper->usedSeconds;
        QVERIFY2(used == last || used == last + 1, qPrintable(QString("%1 after %2").arg(used).arg(last)));
        for (int k = used; k > std::max(0, used - 6); --k) {
            QCOMPARE(paper->answers.at(k % 6), QString::number(k));
            QCOMPARE(paper->seconds.at(k % 6), k);
        }
        // Nor the answer after the seconds: it would come with them.
        if (used > 5)
            QCOMPARE(paper->answers.at((used + 1) % 6), QString::number(used - 5));
    }

    // score.dat out of reach: the test goes on in memory, and says so once.
    void keepFailureIsToldOnceAndTheTestGoesOn()
    {
        auto test = answerSome();
        QVERIFY(!test->takeKeepFailure());
        const QString scoreFile = folder->dataPath("score.dat");
        QVERIFY(QFile::rename(scoreFile, scoreFile + ".away"));
        test->leave(Move::Next, "2");
        const std::optional<Failure> failure = test->takeKeepFailure();
        QVERIFY(failure);
        QCOMPARE(failure->kind, FailureKind::Missing);
        test->leave(Move::Next, "1");
        QVERIFY(!test->takeKeepFailure());
        QCOMPARE(s.Questions.answers(), (QStringList{"2", "4", "135", "2", "1", ""}));
    }

    void droppedPaperIsGone()
    {
        answerSome().reset();
        restart();
        QVERIFY(RecoverPaper(s).unfinished);
        DiscardPaper(s);
        QVERIFY(!RecoverPaper(s).unfinished);
        QCOMPARE(scores().rows.size(), 0);
        QCOMPARE(loggedAnswers(), 0);
    }

    // A paper whose bank was removed before the next start is dropped, whether it was being
    // answered or cut off in its hand-in before the history: it has nowhere to go on or count.
    void paperOfARemovedBankIsDropped_data()
    {
        QTest::addColumn<int>("stage");
        QTest::newRow("answering") << int(RunningPaper::Stage::Answering);
        QTest::newRow("handing in") << int(RunningPaper::Stage::HandingIn);
    }
    void paperOfARemovedBankIsDropped()
    {
        QFETCH(int, stage);
        answerSome().reset();
        {
            RunningPaper paper = *stored();
            paper.stage = RunningPaper::Stage(stage);
            paper.handInAt = clock.now();
            DbConnection scoreFile(folder->dataPath("score.dat"));
            runningpaper::StoreStage(scoreFile, paper);
        }
        restart();
        {
            DbConnection bank(folder->dataPath("test.dat"));
            bank.execute("drop view zkcg14zhjcb");
        }
        const LeftOverPaper found = RecoverPaper(s);
        QVERIFY(!found.unfinished && !found.recorded);
        QVERIFY(!stored());
        QCOMPARE(scores().rows.size(), 0);
    }

    void questionGoneFromTheBankLeavesTheOthersTheirAnswers()
    {
        answerSome().reset();
        restart();
        const RunningPaper paper = *RecoverPaper(s).unfinished;
        {
            DbConnection bank(folder->dataPath("test.dat"));
            bank.execute("delete from zkcg14zhjcb where id=6");
        }
        QVERIFY(ReopenPaper(s, paper));
        TestSession test(s, paper);
        QCOMPARE(paperIds(), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(s.Questions.answers(), (QStringList{"2", "135", "", "", ""}));
        QCOMPARE(stored()->ids, (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(stored()->seconds, (QList<int>{20, 45, 0, 0, 0}));
    }

    // A paper kept by a build that did not count each question's seconds goes on, counting them from now.
    void paperKeptWithoutSecondsGoesOn()
    {
        answerSome().reset();
        DbConnection(folder->dataPath("score.dat")).execute("alter table tiku_running_questions drop column seconds");
        restart();
        const RunningPaper paper = *RecoverPaper(s).unfinished;
        QCOMPARE(paper.answers, (QStringList{"2", "4", "135", "", "", ""}));
        QCOMPARE(paper.seconds, (QList<int>(6, 0)));
        QVERIFY(ReopenPaper(s, paper));
        TestSession test(s, paper);
        QVERIFY(!test.takeKeepFailure());
        clock.advance(7000);
        test.leave(Move::Next, "2");
        QCOMPARE(stored()->seconds, (QList<int>{7, 0, 0, 0, 0, 0}));
        QCOMPARE(stored()->answers, (QStringList{"2", "4", "135", "", "", ""}));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArrayView(argv[1]) == "--keep-answering")
        return keepAnsweringUntilKilled(QString::fromLocal8Bit(argv[2]));
    RunningPaperTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_runningpaper.moc"
