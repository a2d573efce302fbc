/*
 * Starts the whole program on a folder where a chapter test was left unfinished by
 * leaveTestCutOff, then answers the question the program shows at start-up. The tests take the
 * resume, hand-in-now and drop buttons in turn, or, for a paper already handed in, read the
 * message saying its score row was added. Each then checks the screen reached, the score rows, the
 * bank's selnum counts and whether a RunningPaper is still stored in score.dat. One ManualClock
 * serves the cut-off session and the program, so used and remaining times are exact.
 */
#include "builders/TestBuilder.h"
#include "exam/RunningPaper.h"
#include "exam/TestSession.h"
#include "navigation/Application.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/GuiTestBase.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// The whole program started on a folder where the last test was cut off.
class ResumePaperTest : public GuiTestBase {
    Q_OBJECT

    ManualClock clock;

    // The whole bank as a 90-minute chapter test, question 1 answered B and question 6 D, 65
    // seconds used; handed in when asked; then the program is cut off.
    void leaveTestCutOff(bool handedIn)
    {
        SessionState s;
        s.Clock = &clock;
        s.ProgramDir = folder().path();
        PrepareChosenBank(s);
        s.SessionMode = QStringLiteral("章节测试");
        s.ChapterLabel = QStringLiteral("全部章节");
        s.TotalPlanned = 6;
        s.ExamMinutes = 90;
        OpenBankDb(s);
        if (!BuildChapterTest(s))
            failLoudly("no paper");
        TestSession test(s);
        test.leave(TestSession::Move::Next, "2");
        // 65 seconds pass and tick records them: 90 minutes less 1:05 leaves 1:28:55.
        clock.advance(65000);
        test.tick();
        test.leave(TestSession::Move::Next, "4");
        if (handedIn)
            test.handIn("");
        // The bank is closed without finishing the session, so the paper stays stored as running.
        CloseBankDb(s);
    }
    std::optional<RunningPaper> stored()
    {
        DbConnection scores(folder().dataPath("score.dat"));
        return runningpaper::Load(scores);
    }
    // Starts the program and answers the question about the paper with the button named `choice`.
    QString startAndChoose(const QString &choice)
    {
        QString asked;
        // Registered before start because the question is modal during start-up; it also fails
        // unless resuming is the default button.
        whenModalShown([&asked, choice](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                failLoudly("no message box");
            asked = box->text();
            saveShot(box, "resume-question");
            if (box->defaultButton() != box->findChild<QPushButton *>("resumeButton"))
                failLoudly("going on is not the default");
            requireChild<QPushButton>(box, choice)->click();
        });
        // Set before start so the stored time is read against the same clock the cut-off session
        // used.
        state().Clock = &clock;
        if (!app().start())
            failLoudly("no start");
        fireTimer(findScreen("Welcome"), "Timer1");
        settle();
        return asked;
    }

private slots:
    void goingOnShowsThePaperWithItsAnswersAndTimeLeft()
    {
        leaveTestCutOff(false);
        const QString asked = startAndChoose("resumeButton");
        QCOMPARE(asked, QStringLiteral("上次的考试没有交卷就中断了：\n财管习题1 章节测试，共 6 题，已答 2 题，剩余时间 "
                                       "1:28:55。\n\n是否继续考试？"));
        QWidget *board = findScreen("Formcsdt");
        QVERIFY(board);
        QCOMPARE(text(board, "Label5"), QStringLiteral("剩余时间 1:28:55"));
        // The answer "2" shows as Option1(1) and "4" as Option1(3): the option index is the answer
        // digit minus one.
        QVERIFY(qobject_cast<QRadioButton *>(w(board, "Option1(1)"))->isChecked());
        clickNamed(board, "Command2");
        QVERIFY(qobject_cast<QRadioButton *>(w(board, "Option1(3)"))->isChecked());
        // Resuming keeps the stored paper until the test ends.
        QVERIFY(stored());
    }

    void handingInNowShowsTheResultAndEndsWithOneScoreRow()
    {
        leaveTestCutOff(false);
        startAndChoose("handInNowButton");
        QWidget *result = findScreen("Form4");
        QVERIFY(result);
        // Handing in counts question 1 once more (it stays 1 when the paper is dropped), and
        // closing the result leaves it at 2.
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 2);
        answerNextMessageBox(QMessageBox::Ok); // not every answer is corrected
        clickNamed(result, "Command2");
        settle();
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(scores().rows.size(), 1);
        // Column 8 holds the used time, the 65 seconds ticked before the cut.
        QCOMPARE(scores().rows[0][8].toString(), QStringLiteral("0:01:05"));
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 2);
        QVERIFY(!stored());
    }

    void droppingThePaperLeavesNothing()
    {
        leaveTestCutOff(false);
        startAndChoose("dropPaperButton");
        QVERIFY(findScreen("Mainbd"));
        QVERIFY(!findScreen("Formcsdt"));
        QVERIFY(!stored());
        QCOMPARE(scores().rows.size(), 0);
        // Dropping leaves the count as the cut-off session left it.
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 1);
    }

    void handedInPaperGetsItsScoreRowAndTheUserIsTold()
    {
        leaveTestCutOff(true);
        QString told;
        answerNextMessageBox(QMessageBox::Ok, &told);
        state().Clock = &clock;
        QVERIFY(app().start());
        fireTimer(findScreen("Welcome"), "Timer1");
        settle();
        QVERIFY(told.contains(QStringLiteral("现已补记：成绩 16 分，用时 0:01:05")));
        QCOMPARE(scores().rows.size(), 1);
        // Column 4 holds the score told to the user.
        QCOMPARE(scores().rows[0][4].toDouble(), 16.0);
        QVERIFY(!stored());
        QVERIFY(findScreen("Mainbd"));
    }
};

QTEST_MAIN(ResumePaperTest)
#include "tst_resumepaper.moc"
