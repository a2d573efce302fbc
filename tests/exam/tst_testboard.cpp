/*
 * Tests the timed chapter test board (Formcsdt) and its result screen (Form4). startTest opens a
 * paper from the chapter selection with a countdown, a minimum time before hand-in, and the test's
 * ManualClock placed in the session state. The paper is then answered by clicks and keys and
 * handed in by 交卷, by the close box or by the countdown. tick moves the clock a second at a time
 * and fires Timer1 by hand, so countdown rules run without real waiting. After hand-in, review
 * reopens the same board from the result list for correction. Effects are checked in the bank
 * table through counters and bank, and in score rows through scores(). Some tests break writes on
 * purpose with SQLite triggers or a dropped table to exercise the failure messages.
 */
#include "appearance/Colors.h"
#include "exam/TestSession.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "platform/WebLinks.h"
#include "session/SessionState.h"
#include "support/GuiTestBase.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {
// Option labels show their state through the Window colour of their palette; this reads that
// colour.
QColor background(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}
} // namespace

// Only the private slots are run as test cases; the methods above them are helpers.
class TestBoardTest : public GuiTestBase {
    Q_OBJECT

    ManualClock clock;

    // Returns {selnum, rightnum} of one bank row, read with two separate queries.
    QList<int> counters(int id)
    {
        const QString where = QStringLiteral(" from zkcg14zhjcb where id=%1").arg(id);
        return {bank("select selnum" + where).toInt(), bank("select rightnum" + where).toInt()};
    }
    // The color scheme stores colours packed as BGR; bgrToColor turns one into a QColor so it can
    // be compared with a palette colour.
    QColor scheme(uint32_t bgr) { return bgrToColor(bgr); }
    QColor optionColor(QWidget *b, int i) { return background(w(b, QString("Label3(%1)").arg(i))); }

    // Copies of single-choice question 1 (key B) into chapter 1, so that the chapter's paper grows.
    void addSingleChoiceCopies(int count)
    {
        // Every column of row 1 is copied except id, which becomes a bound parameter. Copy i
        // therefore gets id 101+i, and 18 copies use ids 101..118.
        const QStringList columns = DbConnection(folder().dataPath("test.dat")).columns("zkcg14zhjcb");
        QStringList source = columns;
        source[columns.indexOf("id")] = "?";
        for (int i = 0; i < count; ++i)
            execBank("insert into zkcg14zhjcb (" + columns.join(',') + ") select " + source.join(',')
                         + " from zkcg14zhjcb where id=1",
                     {101 + i});
    }
    // The chapter's test under a countdown of `minutes`; "交卷" allowed after `submitAfter` minutes.
    QWidget *startTest(int chapter, int minutes = 90, int submitAfter = 0)
    {
        // The clock and both minute limits are put into the state before Command1 is clicked, so
        // the board created by that click starts with them. chapter is the index of the Option2
        // button; 0 gives the whole bank, six questions.
        QWidget *s = openChapterSelection(app());
        state().Clock = &clock;
        state().ExamMinutes = minutes;
        state().SubmitAfterMinutes = submitAfter;
        clickNamed(s, QString("Option2(%1)").arg(chapter));
        clickNamed(s, "Command1");
        return findScreen("Formcsdt");
    }
    void tick(QWidget *board, int seconds = 1)
    {
        // Each simulated second advances the clock by 1000 ms and fires Timer1 once, the same as
        // one real timer tick.
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1000);
            fireTimer(board, "Timer1");
        }
        settle();
    }
    QWidget *handIn(QWidget *board)
    {
        // One tick first, so the time used is at least one second; endingWhenAllIsRightAsksNothing
        // expects 0:00:01.
        tick(board);
        clickNamed(board, "Command3");
        return findScreen("Form4");
    }
    QWidget *review(QWidget *result, int row)
    {
        auto *list = requireChild<QListWidget>(result, "List1");
        // Clicks the centre of the item's rect inside the viewport, as a mouse would. The board
        // reopens at that question.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        return findScreen("Formcsdt");
    }
    // The current question's place in the paper, 1 for the first question, as the tests use it.
    int position() { return state().Questions.position(); }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void opensOnTheFirstQuestionAndCountsDown()
    {
        // A 90-minute paper that can be handed in only after 30 minutes.
        QWidget *b = startTest(0, 90, 30);
        QVERIFY(b);
        QVERIFY(!findScreen("Selfzcs"));
        // Only the part before 机号 is compared.
        QCOMPARE(b->windowTitle().section(QStringLiteral("机号"), 0, 0),
                 QStringLiteral("财管习题1全部试题（6）——共6题  测试工作室  "));
        QCOMPARE(state().SessionMode, QStringLiteral("章节测试"));
        QCOMPARE(text(b, "Label6"), QStringLiteral("单项选择 (试题号1，已做0次，做对0次)"));
        QCOMPARE(text(b, "Label2"), QStringLiteral("1、单选题一"));
        QCOMPARE(text(b, "Label14"), state().AppTitle);
        // Check3 belongs to the review and stays hidden during the test; Check2, the auto-advance
        // switch, is shown.
        QVERIFY(!w(b, "Check3")->isVisible() && w(b, "Check2")->isVisible());
        QVERIFY(!w(b, "Command3")->isEnabled());
        QVERIFY(b->findChild<QTimer *>("Timer1")->isActive());
        QVERIFY(!b->findChild<QTimer *>("Timer2")->isActive());
        // Question 1 is single choice with four options, so radio buttons 0..3 show and no check
        // boxes.
        QVERIFY(w(b, "Option1(3)")->isVisible() && !w(b, "Option1(4)")->isVisible() && !w(b, "Check1(0)")->isVisible());

        tick(b);
        QCOMPARE(text(b, "Label5"), QStringLiteral("剩余时间 1:29:59"));
        QVERIFY(!w(b, "Command3")->isEnabled());
        tick(b, 1799);
        QCOMPARE(text(b, "Label5"), QStringLiteral("剩余时间 1:00:00"));
        QVERIFY(!w(b, "Command3")->isEnabled());
        // After 1800 elapsed seconds 交卷 is still off; on the 1801st tick it turns on.
        tick(b);
        QVERIFY(w(b, "Command3")->isEnabled());
        clickNamed(b, "Label3(1)");
        saveShot(b, "test-single");
        b->resize(b->width() * 3 / 2, b->height() * 3 / 2);
        saveShot(b, "test-single-large");
    }

    void choosingGivesNoFeedbackAndIsStoredOnLeaving()
    {
        QWidget *b = startTest(0);
        const ColorScheme &c = state().ColorScheme;
        // Choosing colours the chosen label YXcolor and the others TBcolor. It shows no
        // explanation and stores nothing until the question is left.
        clickNamed(b, "Label3(0)"); // A, the key is B
        QCOMPARE(optionColor(b, 0), scheme(c.YXcolor));
        QCOMPARE(optionColor(b, 1), scheme(c.TBcolor));
        QVERIFY(text(b, "Label4").isEmpty());
        QCOMPARE(state().Questions.answer(1), QString());
        QCOMPARE(QApplication::focusWidget(), w(b, "Command2"));
        clickNamed(b, "Option1(2)");
        QCOMPARE(optionColor(b, 2), scheme(c.YXcolor));
        QCOMPARE(optionColor(b, 0), scheme(c.TBcolor));

        clickNamed(b, "Command2");
        // Answers are stored as 1-based option numbers, so option index 2 is stored as "3".
        QCOMPARE(state().Questions.answer(1), QStringLiteral("3"));
        QCOMPARE(text(b, "Label2"), QStringLiteral("2、单选题二"));
        QVERIFY(w(b, "Option1(4)")->isVisible() && w(b, "Label3(4)")->isVisible());
        // A letter key chooses the option with that letter: E chooses index 4. Right leaves the
        // question, which stores "5".
        QTest::keyClick(b, Qt::Key_E);
        QVERIFY(requireChild<QRadioButton>(b, "Option1(4)")->isChecked());
        QTest::keyClick(b, Qt::Key_Right);
        QCOMPARE(state().Questions.answer(2), QStringLiteral("5"));

        QCOMPARE(text(b, "Label6"), QStringLiteral("多项选择 (试题号2，已做0次，做对0次)"));
        QVERIFY(w(b, "Check1(4)")->isVisible() && !w(b, "Option1(0)")->isVisible());
        // Key 3 and key A both toggle options (C and A). Check1(3) is clicked twice and ends
        // unchecked, so leaving stores "13".
        QTest::keyClick(b, Qt::Key_3);
        QTest::keyClick(b, Qt::Key_A);
        clickNamed(b, "Check1(3)");
        clickNamed(b, "Check1(3)");
        QCOMPARE(optionColor(b, 0), scheme(c.YXcolor));
        QCOMPARE(optionColor(b, 2), scheme(c.YXcolor));
        QCOMPARE(optionColor(b, 3), scheme(c.TBcolor));
        saveShot(b, "test-multiple");
        w(b, "Command2")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter presses the focused button
        QCOMPARE(state().Questions.answer(3), QStringLiteral("13"));

        QCOMPARE(text(b, "Label3(0)"), QStringLiteral("A、正确"));
        QVERIFY(!requireChild<QRadioButton>(b, "Option1(0)")->isChecked());
        clickNamed(b, "Command2"); // left without a choice
        QCOMPARE(state().Questions.answer(4), QString());
        QCOMPARE(text(b, "Label6"), QStringLiteral("计算题 (试题号4，已做0次，做对0次)"));
        QCOMPARE(text(b, "Label3(1)"), QStringLiteral("B、不会"));
        clickNamed(b, "Label3(0)");
        saveShot(b, "test-calculation");

        clickNamed(b, "Command5");
        QCOMPARE(position(), 6);
        // Command5 jumps to the last question. Leaving stored the calculation answer chosen by the
        // earlier click on Label3(0) as "1".
        QCOMPARE(state().Questions.answer(5), QStringLiteral("1"));
        clickNamed(b, "Command2"); // the last question again; nothing handed in
        QCOMPARE(position(), 6);
        clickNamed(b, "Command6");
        QCOMPARE(position(), 1);
        QVERIFY(requireChild<QRadioButton>(b, "Option1(2)")->isChecked());
        QCOMPARE(optionColor(b, 2), scheme(c.YXcolor));
        // Command1 neither moves nor hands in, and the bank counters of row 1 stay as they were.
        clickNamed(b, "Command1");
        QCOMPARE(position(), 1);
        QVERIFY(!testOf(b).handedIn());
        QVERIFY(!findScreen("Form4"));
        QCOMPARE(counters(1), (QList<int>{1, 1}));
        // DDcolor marks the right answer in the review (see
        // resultListsThePaperAndReviewCorrectsWithoutScoringAgain), so no option may show it
        // before hand-in.
        for (int i = 0; i < 5; ++i)
            QVERIFY(optionColor(b, i) != scheme(c.DDcolor));
    }

    void autoAdvanceWaitsByType_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("stored");
        // Each row names a question's place, the Timer2 interval expected after choosing B, and
        // B's stored number "2". Single choice and true/false wait 500 ms; multiple choice and
        // calculation wait 2000 ms.
        QTest::newRow("single choice") << 1 << 500 << "2";
        QTest::newRow("multiple choice") << 3 << 2000 << "2";
        QTest::newRow("true/false") << 4 << 500 << "2";
        QTest::newRow("calculation") << 5 << 2000 << "2";
    }
    void autoAdvanceWaitsByType()
    {
        QFETCH(int, pos);
        QFETCH(int, interval);
        QFETCH(QString, stored);
        QWidget *b = startTest(0);
        // Check2 turns auto-advance on. Command2 then steps forward to the wanted place, and
        // clicking B starts Timer2. Firing Timer2 by hand stores the answer and moves on one
        // question.
        clickNamed(b, "Check2");
        for (int i = 1; i < pos; ++i)
            clickNamed(b, "Command2");
        clickNamed(b, "Label3(1)");
        auto *timer2 = b->findChild<QTimer *>("Timer2");
        QVERIFY(timer2->isActive());
        QCOMPARE(timer2->interval(), interval);
        fireTimer(b, "Timer2");
        QCOMPARE(position(), pos + 1);
        QCOMPARE(state().Questions.answer(pos), stored);
    }

    void countdownEndHandsInAutomatically()
    {
        QWidget *b = startTest(1, 90, 30);
        clickNamed(b, "Label3(1)"); // right
        // 90 minutes is 5400 seconds, so 5399 ticks leave 0:00:01 and the next tick ends the
        // paper.
        tick(b, 5399);
        QCOMPARE(text(b, "Label5"), QStringLiteral("剩余时间 0:00:01"));
        QVERIFY(!findScreen("Form4"));
        tick(b);
        QCOMPARE(text(b, "Label5"), QStringLiteral("时间到！"));
        QVERIFY(!b->findChild<QTimer *>("Timer1")->isActive());
        QVERIFY(findScreen("Form4"));
        QVERIFY(!b->isVisible());
        // The time used is one second short of the full 90 minutes, and one right answer out of
        // two scores 50.
        QCOMPARE(testOf(b).scoreRow().timeUsed, QStringLiteral("1:29:59"));
        QCOMPARE(testOf(b).score(), 50.0f);
        QCOMPARE(counters(1), (QList<int>{2, 2}));
        QCOMPARE(counters(2), (QList<int>{1, 1}));
    }

    // The close box asks before it hands in, and not before the minimum time; in a review it
    // goes back to the result screen without asking.
    void closeBoxAsksBeforeHandingIn()
    {
        QWidget *b = startTest(1, 90, 30);
        // The earliest hand-in time is taken before any tick: the clock's start plus 1801 seconds,
        // matching the 1801st tick in opensOnTheFirstQuestionAndCountsDown.
        const QString from = clock.now().addSecs(1801).time().toString("HH:mm:ss");
        clickNamed(b, "Label3(0)"); // wrong
        tick(b);
        QString told;
        answerNextMessageBox(QMessageBox::Ok, &told);
        pressCloseBox(b);
        QCOMPARE(told, QStringLiteral("还不能交卷：开考 30 分钟后可以交卷（%1 起）。").arg(from));
        QVERIFY(b->isVisible());
        QVERIFY(!testOf(b).handedIn());

        // 1801 seconds have now passed, so the close box asks for confirmation. Cancel keeps the
        // board open and the paper not handed in.
        tick(b, 1800);
        answerNextMessageBox(QMessageBox::Cancel, &told);
        pressCloseBox(b);
        QCOMPARE(told, QStringLiteral("关闭窗口就是交卷。确定现在交卷吗？"));
        QVERIFY(b->isVisible());
        QVERIFY(!findScreen("Form4"));
        QVERIFY(!testOf(b).handedIn());

        answerNextMessageBox(QMessageBox::Ok);
        pressCloseBox(b);
        QWidget *result = findScreen("Form4");
        QVERIFY(result);
        QVERIFY(!b->isVisible());
        QVERIFY(testOf(b).handedIn());
        QCOMPARE(counters(1), (QList<int>{2, 1}));
        QCOMPARE(text(result, "Label3"), QStringLiteral("0"));

        // The review reopens the same board object and closes the result screen.
        QCOMPARE(review(result, 0), b);
        QVERIFY(!findScreen("Form4"));
        QVERIFY(w(b, "Check3")->isVisible());
        clickNamed(b, "Label3(1)");
        // Closing during the review returns without asking and leaves exactly one result screen.
        // The corrected answer raises the right count to 1, but Label1(6) stays 0 and the bank
        // counters do not change.
        pressCloseBox(b);
        result = findScreen("Form4");
        QVERIFY(result);
        QCOMPARE(countScreens("Form4"), 1);
        QCOMPARE(text(result, "Label3"), QStringLiteral("1"));
        QCOMPARE(text(result, "Label1(6)"), QStringLiteral("0"));
        QCOMPARE(counters(1), (QList<int>{2, 1}));
        QCOMPARE(testOf(b).scoreRow().answered, 1);
    }

    // A paper the countdown handed in before "交卷" was ever allowed: the review still returns by "交卷".
    void reviewReturnsByHandInBeforeTheMinimumTime()
    {
        // A 3-minute paper whose hand-in is allowed only after 3 minutes, so the countdown hands
        // it in first.
        QWidget *b = startTest(1, 3, 3);
        tick(b, 180);
        QWidget *result = findScreen("Form4");
        QVERIFY(result);
        QCOMPARE(review(result, 1), b);
        QVERIFY(w(b, "Command3")->isEnabled());
        clickNamed(b, "Command3");
        QVERIFY(findScreen("Form4"));
        QVERIFY(!b->isVisible());
    }

    // "交卷" out of use looks it (a grey face, not the green one) and says from when it can be pressed.
    void handInShowsPlainlyWhenItBecomesPossible()
    {
        QWidget *b = startTest(1, 90, 30);
        const QString from = clock.now().addSecs(1801).time().toString("HH:mm:ss");
        auto *handIn = requireChild<QPushButton>(b, "Command3");
        // Samples one pixel 6 pixels from the left edge at mid height of the grabbed button.
        // Saturation below 30 counts as grey, above 80 as coloured.
        const auto face = [handIn] { return handIn->grab().toImage().pixelColor(6, handIn->height() / 2); };
        QVERIFY(!handIn->isEnabled());
        QCOMPARE(handIn->toolTip(), QStringLiteral("开考 30 分钟后可以交卷（%1 起）").arg(from));
        QVERIFY2(face().hsvSaturation() < 30, qPrintable(face().name()));
        tick(b, 1801);
        QVERIFY(handIn->isEnabled());
        QVERIFY(handIn->toolTip().isEmpty());
        QVERIFY2(face().hsvSaturation() > 80, qPrintable(face().name()));
    }

    void resultListsThePaperAndReviewCorrectsWithoutScoringAgain()
    {
        // Chapter 1 then holds 20 questions: row 1, the 18 copies, and the multiple choice last.
        addSingleChoiceCopies(18); // chapter 1: 19 single choices keyed B, then the multiple choice
        QWidget *b = startTest(1);
        for (int i = 0; i < 19; ++i) {
            // The first 15 answers are B, which is right, and the next 4 are A. The multiple
            // choice is left blank, so 15 of 20 are right and the score is 75.
            QTest::keyClick(b, i < 15 ? Qt::Key_B : Qt::Key_A);
            clickNamed(b, "Command2");
        }
        QWidget *result = handIn(b);
        QVERIFY(result);
        QCOMPARE(result->windowTitle(), QStringLiteral("财管习题1第一章 总论--评分  测试工作室"));
        QCOMPARE(text(result, "Label2"), QStringLiteral("20"));
        QCOMPARE(text(result, "Label3"), QStringLiteral("15"));
        QCOMPARE(text(result, "Label1(6)"), QStringLiteral("75"));
        QCOMPARE(text(result, "Label5"), state().ContactLine);
        auto *list = requireChild<QListWidget>(result, "List1");
        QCOMPARE(list->count(), 20);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1√"));
        QCOMPARE(list->item(15)->text(), QStringLiteral("16×"));
        QCOMPARE(list->item(19)->text(), QStringLiteral("20×"));
        // Item 1 sits in the same column as item 0, so the list fills downward before it moves
        // sideways.
        QCOMPARE(list->visualItemRect(list->item(1)).x(), list->visualItemRect(list->item(0)).x()); // column by column
        saveShot(result, "result-20");

        const ColorScheme &c = state().ColorScheme;
        // Row 15 is question 16, answered A. Check3 shows the answers: the chosen A stays YXcolor
        // and the key B turns DDcolor.
        QCOMPARE(review(result, 15), b);
        QCOMPARE(text(b, "Label2"), QStringLiteral("16、单选题一"));
        QCOMPARE(optionColor(b, 0), scheme(c.YXcolor));
        clickNamed(b, "Check3");
        QCOMPARE(optionColor(b, 0), scheme(c.YXcolor));
        QCOMPARE(optionColor(b, 1), scheme(c.DDcolor));
        QCOMPARE(text(b, "Label4"), QStringLiteral("  【正确答案：B】 解析一\n知识点：知识点一"));
        saveShot(b, "review-answers-shown");
        clickNamed(b, "Label3(1)");
        clickNamed(b, "Command5"); // the multiple choice, with its answer shown
        QCOMPARE(text(b, "Label4"), QStringLiteral("  【正确答案：ACE】 解析二，含\"引号\"\n知识点：知识点二"));
        clickNamed(b, "Check3");
        QVERIFY(text(b, "Label4").isEmpty());
        clickNamed(b, "Command3");
        result = findScreen("Form4");
        // The correction raises the right count to 16 while the score stays 75. The bank row of
        // question 16, id 115, counts the question as done once more but not as right.
        QCOMPARE(text(result, "Label3"), QStringLiteral("16"));
        QCOMPARE(text(result, "Label1(6)"), QStringLiteral("75"));
        QCOMPARE(requireChild<QListWidget>(result, "List1")->item(15)->text(), QStringLiteral("16√"));
        QCOMPARE(counters(115), (QList<int>{2, 1}));
        QCOMPARE(testOf(b).scoreRow().answered, 19);
    }

    void eightyItemsFillColumnsSideways()
    {
        // 78 copies make 80 questions. Nothing is answered, and item 79 lies right of item 0, so
        // the columns spread sideways.
        addSingleChoiceCopies(78);
        QWidget *b = startTest(1);
        QWidget *result = handIn(b);
        auto *list = requireChild<QListWidget>(result, "List1");
        QCOMPARE(list->count(), 80);
        QCOMPARE(text(result, "Label3"), QStringLiteral("0"));
        QVERIFY(list->visualItemRect(list->item(79)).x() > list->visualItemRect(list->item(0)).x());
        saveShot(result, "result-80");
    }

    void endingWhenAllIsRightAsksNothing()
    {
        QWidget *b = startTest(1);
        // B for question 1 and A, C and E for question 2 match both keys, so everything is right
        // and leaving asks nothing.
        clickNamed(b, "Label3(1)");
        clickNamed(b, "Command2");
        for (int i : {0, 2, 4})
            clickNamed(b, QString("Check1(%1)").arg(i));
        QWidget *result = handIn(b);
        // The clock is set after hand-in and before leaving, and the score row carries this later
        // time.
        clock.setNow(QDateTime(QDate(2024, 6, 1), QTime(10, 11, 12)));
        clickNamed(result, "Command2");
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(countScreens("Form4") + countScreens("Formcsdt"), 0);
        // The score row is checked by column position.
        const QVariantList row = scores().rows.at(0);
        QCOMPARE(row[0].toString(), QStringLiteral("章节测试"));
        QCOMPARE(row[1].toString(), QStringLiteral("2024-06-01 10:11:12"));
        QCOMPARE(row[3].toString(), QStringLiteral("第一章 总论"));
        QCOMPARE(row[4].toDouble(), 100.0);
        QCOMPARE(row[5].toDouble(), 100.0);
        QCOMPARE(row[6].toInt(), 2);
        QCOMPARE(row[7].toInt(), 2);
        QCOMPARE(row[8].toString(), QStringLiteral("0:00:01"));
        // Leaving the result screen also clears the bank connection held in the state.
        QVERIFY(!state().BankConn);
    }

    void endingWithWrongAnswersAsksFirst()
    {
        QWidget *b = startTest(1);
        clickNamed(b, "Label3(1)");
        QWidget *result = handIn(b);
        QString asked;
        answerNextMessageBox(QMessageBox::Cancel, &asked);
        clickNamed(result, "Command2");
        QCOMPARE(asked, QStringLiteral("您还没有全部订正，确定退出吗？\n取消后点击做错题号可返回修改。"));
        QCOMPARE(findScreen("Form4"), result);
        // Cancel keeps the result screen and writes no score row; only Ok writes it.
        QCOMPARE(scores().rows.size(), 0);
        answerNextMessageBox(QMessageBox::Ok);
        clickNamed(result, "Command2");
        QVERIFY(findScreen("Mainbd"));
        const QueryResult rows = scores();
        QCOMPARE(rows.rows.size(), 1);
        QCOMPARE(rows.rows.at(0)[4].toDouble(), 50.0);
        QCOMPARE(rows.rows.at(0)[5].toDouble(), 50.0);
        QCOMPARE(rows.rows.at(0)[7].toInt(), 1);
    }

    void countdownWaitsForTheQuestionBox()
    {
        QWidget *b = startTest(1);
        QWidget *result = handIn(b);
        bool handedInUnderTheBox = true;
        // While the leave question is open, the callback moves the clock 3 hours on and fires
        // Timer1. The timer must stay active, so no hand-in happens under the open box, though the
        // label already shows the time is up.
        whenModalShown([&](QWidget *box) {
            clock.advance(3LL * 3600 * 1000);
            fireTimer(b, "Timer1");
            handedInUnderTheBox = !b->findChild<QTimer *>("Timer1")->isActive();
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Cancel)->click();
        });
        clickNamed(result, "Command2");
        QVERIFY(!handedInUnderTheBox);
        QCOMPARE(text(b, "Label5"), QStringLiteral("时间到！"));
        QCOMPARE(findScreen("Form4"), result);
        // Once the box is closed, the next tick hands in again. It opens no second result screen
        // and changes no counters.
        tick(b); // the box is closed: now the paper goes in, again without scoring
        QVERIFY(!b->findChild<QTimer *>("Timer1")->isActive());
        QCOMPARE(findScreen("Form4"), result);
        QCOMPARE(countScreens("Form4"), 1);
        QCOMPARE(counters(1), (QList<int>{1, 1}));

        whenModalShown([&](QWidget *box) {
            fireTimer(b, "Timer1");
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
        });
        clickNamed(result, "Command2");
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(scores().rows.size(), 1);
    }

    void writeFailuresAreReportedAndTheTestEnds()
    {
        // The trigger aborts every update of selnum on zkcg14zhjcb_rows, so the answer history
        // cannot be written at hand-in.
        execBank("create trigger locked before update of selnum on zkcg14zhjcb_rows begin select raise(abort, "
                 "'locked'); end");
        QWidget *b = startTest(1);
        clickNamed(b, "Label3(1)");
        tick(b);
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(b, "Command3");
        QVERIFY(shown.startsWith(QStringLiteral(
            "本次考试的答题记录没有保存到题库（试卷已经交上，成绩照常评定）：数据文件正被其他程序占用")));
        QWidget *result = findScreen("Form4");
        QVERIFY(result);
        // The paper is still handed in and scored, but the counters of row 1 remain unchanged.
        QCOMPARE(counters(1), (QList<int>{1, 1}));

        // A score row that cannot be written is told and offered again; once there is room, it is.
        const QString scoreFile = folder().dataPath("score.dat");
        DbConnection(scoreFile).execute(
            "create trigger full before insert on score begin select raise(abort, 'database or disk is full'); end");
        QString asked, failed;
        // whenModalShown is nested: the inner handler is registered inside the outer one, so it
        // serves the retry box that appears after the leave question is answered Ok.
        whenModalShown([&](QWidget *w) { // not all right: asked first
            auto *box = qobject_cast<QMessageBox *>(w);
            asked = box->text();
            whenModalShown([&](QWidget *w) {
                auto *retry = qobject_cast<QMessageBox *>(w);
                failed = retry->text();
                QCOMPARE(int(scores().rows.size()), 0);
                // The blocking trigger is dropped while the retry box is open, so pressing Retry
                // writes the row, giving exactly one.
                DbConnection(scoreFile).execute("drop trigger full"); // room again
                retry->button(QMessageBox::Retry)->click();
            });
            box->button(QMessageBox::Ok)->click();
        });
        clickNamed(result, "Command2");
        QVERIFY(asked.startsWith(QStringLiteral("您还没有全部订正")));
        QCOMPARE(failed, QStringLiteral(
                             "本次考试的成绩没有写入成绩记录：磁盘已满，数据无法写入。\n请腾出一些磁盘空间后再试。"));
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(int(scores().rows.size()), 1);
        QVERIFY(!state().BankConn);
    }

    // A question the bank can no longer give (a damaged file) hands the paper in, never aborts.
    void anUnreadableQuestionHandsThePaperIn()
    {
        QWidget *b = startTest(1);
        clickNamed(b, "Label3(1)");
        // With the texts table gone, moving to the next question cannot read it.
        execBank("drop table zkcg14zhjcb_texts");
        QStringList texts;
        answerMessageBoxes({QMessageBox::Ok, QMessageBox::Ok}, &texts);
        clickNamed(b, "Command2");
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].startsWith(QStringLiteral("这道题无法从题库中读出，试卷按已作的答案交卷：")));
        // With no question table left the history cannot be written either, and says so.
        QVERIFY(texts[1].startsWith(QStringLiteral("本次考试的答题记录没有保存到题库")));
        QWidget *result = findScreen("Form4");
        QVERIFY(result);
        QCOMPARE(text(result, "Label3"), QStringLiteral("1")); // the one answer given is scored
    }

    void nothingLeftToTestReturnsToTheSelection()
    {
        QWidget *s = openChapterSelection(app());
        clickNamed(s, "Option2(1)");
        // The rows are deleted after the chapter is chosen but before Command1, so the paper would
        // start with no questions.
        execBank("delete from zkcg14zhjcb where zh=1"); // gone since the counts were taken
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(s, "Command1");
        QCOMPARE(shown, QStringLiteral("所选的试题已经不在题库中（可能刚被删除），请重新挑选试题。"));
        QVERIFY(findScreen("Selfzcs"));
        QVERIFY(!findScreen("Formcsdt"));
    }

    // Before the hand-in nothing is explained: the buttons stand at the foot and the question and
    // options have the explanation's room; the review brings the explanation back under them.
    void explanationRoomIsTheQuestionsUntilTheHandIn()
    {
        QWidget *b = startTest(1);
        // The board height scaled by 8280/10215 gives the top of the explanation's room.
        const int explanationTop = qRound(8280.0 * b->height() / 10215);
        QVERIFY(!w(b, "Label4")->isVisible());
        QVERIFY(windowRect(w(b, "Command2")).top() > explanationTop);
        QVERIFY(windowRect(w(b, "Command2")).bottom() < b->height());
        QWidget *result = handIn(b);
        QCOMPARE(review(result, 0), b);
        QVERIFY(w(b, "Label4")->isVisible());
        QVERIFY(windowRect(w(b, "Command2")).bottom() < explanationTop);
        saveShot(b, "test-review-room");
    }

    // A screen reader ticks boxes through their state, not by a click: the board follows the state.
    void boxesReactToTheirStateNotToClicks()
    {
        QWidget *b = startTest(1);
        // setChecked changes the state without a click; the board must still write bz=1 for row 1.
        qobject_cast<QCheckBox *>(w(b, "Check4"))->setChecked(true);
        QCOMPARE(bank("select bz from zkcg14zhjcb where id=1").toInt(), 1);
        clickNamed(b, "Label3(0)");
        QWidget *result = handIn(b);
        QCOMPARE(review(result, 0), b);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w(b, "Check3"));
        QVERIFY(box && box->actionInterface());
        // The accessible toggle action changes Check3 without a mouse click, and the answer text
        // must follow it.
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(qobject_cast<QCheckBox *>(w(b, "Check3"))->isChecked());
        QVERIFY(text(b, "Label4").contains(QStringLiteral("B")));
        qobject_cast<QCheckBox *>(w(b, "Check3"))->setChecked(false);
        QVERIFY(text(b, "Label4").isEmpty());
    }

    // Enter or Space on a focused item of the result list reviews it, as a click does.
    void resultListByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void resultListByKeyboard()
    {
        QFETCH(int, key);
        QWidget *result = handIn(startTest(1));
        auto *list = requireChild<QListWidget>(result, "List1");
        list->setFocus();
        // Row 1 is question 2, so the reopened board stands at position 2.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key(key));
        QWidget *b = findScreen("Formcsdt");
        QVERIFY(b);
        QVERIFY(!findScreen("Form4"));
        QCOMPARE(position(), 2);
    }

    // A link without an address is plain text: no hand, no focus, no click; one with an address is a link.
    void deadLinksAreText()
    {
        QWidget *result = handIn(startTest(1));
        auto *space = requireChild<QLabel>(result, "Label7"); // no address in the settings
        auto *shop = requireChild<QLabel>(result, "Label4");
        QCOMPARE(space->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(space->focusPolicy(), Qt::NoFocus);
        QCOMPARE(shop->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(shop->focusPolicy() & Qt::TabFocus);
        QStringList opened;
        // The web opener is replaced so that opened addresses are only recorded, and it is reset
        // afterwards with an empty function.
        SetWebOpener([&opened](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        // Label7 has no address, so this click opens nothing; only Return on the focused shop link
        // adds an entry.
        clickNamed(result, "Label7");
        shop->setFocus();
        QTest::keyClick(shop, Qt::Key_Return);
        SetWebOpener({});
        QCOMPARE(opened, QStringList{QStringLiteral("https://shop.example.org/tiku")});
    }

    void linksBlinkInTurn()
    {
        QWidget *result = handIn(startTest(1));
        auto bold = [&](const char *name) { return w(result, name)->font().bold(); };
        const bool shop = bold("Label4");
        // One Timer1 tick flips Label4's bold state, and Label6 and Label7 take the state Label4
        // had before, so the links alternate.
        fireTimer(result, "Timer1");
        QCOMPARE(bold("Label4"), !shop);
        QCOMPARE(bold("Label6"), shop);
        QCOMPARE(bold("Label7"), shop);
    }
};

QTEST_MAIN(TestBoardTest)
#include "tst_testboard.moc"
