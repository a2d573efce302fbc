/*
 * Drives the question editor screen FormUp from practice boards. It opens over a hidden board,
 * filled from the current question, with radio buttons or tick boxes by question type. It refuses
 * incomplete or unsavable input with message boxes and leaves the bank row untouched. On save or
 * leave it returns to the board it came from. Checks read test.dat through a fresh connection each
 * time, so they see what was stored. Message boxes are answered by handlers registered before the
 * click that raises them.
 */
#include "appearance/Colors.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "practice/PracticeSession.h"
#include "support/GuiTestBase.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

class QuestionEditorTest : public GuiTestBase {
    Q_OBJECT

    DbConnection bankFile() { return DbConnection(folder().dataPath("test.dat")); }
    // The whole row by id, compared before and after to prove nothing was written.
    QueryResult row(int id) { return bankFile().query("select * from zkcg14zhjcb where id=?", {id}); }

    // Chapter 1: a single choice keyed B, then a multiple choice keyed ACE. Chapter 2: a true/false
    // question and a calculation question, on the picture board.
    QWidget *practiseChapter(int chapter) { return openPracticeBoard(app(), chapter); }
    QWidget *openEditor(QWidget *board)
    {
        // Label9 on the board opens this editor.
        clickNamed(board, "Label9");
        return findScreen("FormUp");
    }
    // Typed lookup of a named child, so the test can call QLineEdit, QLabel or QTimer members
    // directly.
    template <typename T = QWidget> T *w(QWidget *screen, const QString &name) { return requireChild<T>(screen, name); }
    QString line(QWidget *e, const QString &name) { return w<QLineEdit>(e, name)->text(); }
    QString label(QWidget *e, const QString &name) { return w<QLabel>(e, name)->text(); }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void singleChoiceOpensFilledOverTheHiddenBoard()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Check2"); // auto-advance on: an answer starts Timer2
        clickNamed(b, "Label3(0)");
        QVERIFY(w<QTimer>(b, "Timer2")->isActive());
        QWidget *e = openEditor(b);
        QVERIFY(e);
        QVERIFY(!b->isVisible());
        // Opening the editor stops Timer2, started by the answer, while Timer1 keeps running.
        QVERIFY(!w<QTimer>(b, "Timer2")->isActive());
        QVERIFY(w<QTimer>(b, "Timer1")->isActive()); // the clock goes on
        QVERIFY(!state().UsePictureBoard);
        // The title is a fixed caption, five spaces, then the session's AppTitle.
        QCOMPARE(e->windowTitle(), QStringLiteral("题目修改，添加解析     ") + state().AppTitle);
        QCOMPARE(label(e, "Label1"), QStringLiteral("1"));
        QCOMPARE(w<QPlainTextEdit>(e, "Text2")->toPlainText(), QStringLiteral("单选题一"));
        // The question text is shown but read-only; options, chapter, key and explanation are the
        // editable parts.
        QVERIFY(w<QPlainTextEdit>(e, "Text2")->isReadOnly());
        QCOMPARE(line(e, "Text4"), QStringLiteral("甲"));
        QCOMPARE(line(e, "Text7"), QStringLiteral("丁"));
        QCOMPARE(line(e, "Text8"), QString());
        QCOMPARE(line(e, "Text3"), QStringLiteral("1"));
        QCOMPARE(label(e, "Label7"), QStringLiteral("1.1"));
        QCOMPARE(w<QPlainTextEdit>(e, "Text1")->toPlainText(), QStringLiteral("解析一"));
        QVERIFY(w(e, "Option1(4)")->isVisible() && !w(e, "Check1(0)")->isVisible());
        // The key B checks Option1(1), and Label6 shows it as the digit 2.
        QVERIFY(w<QRadioButton>(e, "Option1(1)")->isChecked());
        QCOMPARE(label(e, "Label6"), QStringLiteral("2"));
        // Command1 and Command3 are shown but disabled.
        QVERIFY(!w(e, "Command1")->isEnabled() && !w(e, "Command3")->isEnabled());
        QVERIFY(w(e, "Command1")->isVisible() && w(e, "Command3")->isVisible());
        saveShot(e, "editor-single-choice");
        // A radio click rewrites Label6 at once: A gives 1 and E gives 5.
        clickNamed(e, "Option1(0)");
        QCOMPARE(label(e, "Label6"), QStringLiteral("1"));
        clickNamed(e, "Option1(4)");
        QCOMPARE(label(e, "Label6"), QStringLiteral("5"));
    }

    void multipleChoiceTicksAndTheAnswerCheck()
    {
        QWidget *b = practiseChapter(1);
        // Command2 moves on to the multiple choice keyed ACE, so ticks 0, 2 and 4 are set.
        clickNamed(b, "Command2");
        QWidget *e = openEditor(b);
        QVERIFY(w(e, "Check1(0)")->isVisible() && !w(e, "Option1(0)")->isVisible());
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w<QCheckBox>(e, QString("Check1(%1)").arg(i))->isChecked(), i % 2 == 0);
        QCOMPARE(label(e, "Label6"), QStringLiteral("135"));
        QCOMPARE(line(e, "Text8"), QStringLiteral("戊"));
        QCOMPARE(label(e, "Label7"), QStringLiteral("2.1"));
        saveShot(e, "editor-multiple-choice");
        clickNamed(e, "Check1(4)");
        clickNamed(e, "Check1(1)");
        // Unticking E and ticking B from ACE leaves A, B and C, read in index order as "123".
        QCOMPARE(label(e, "Label6"), QStringLiteral("123")); // ascending, whatever the order of ticking
        for (int i : {0, 1, 2})
            clickNamed(e, QString("Check1(%1)").arg(i));
        QCOMPARE(label(e, "Label6"), QString());
        const QueryResult before = row(2);
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, QStringLiteral("请选择正确答案！"));
        QCOMPARE(findScreen("FormUp"), e);
        QCOMPARE(row(2).rows, before.rows);
    }

    void optionTextsMustBeComplete()
    {
        // Chapter 2 opens on the picture board, and its first question is the true/false one.
        QWidget *b = practiseChapter(2); // the true/false question comes first, with no option texts
        QWidget *e = openEditor(b);
        QVERIFY(state().UsePictureBoard);
        QVERIFY(w(e, "Option1(0)")->isVisible());
        QVERIFY(w<QRadioButton>(e, "Option1(1)")->isChecked());
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, QStringLiteral("题目和ABCD选项请填写完整！"));
        QVERIFY(findScreen("FormUp"));
        // Filling A to C is not enough, and the same message comes again. Only with D filled does
        // the save close the editor and return to Formlxdt.
        w<QLineEdit>(e, "Text4")->setText("正确");
        w<QLineEdit>(e, "Text5")->setText("错误");
        w<QLineEdit>(e, "Text6")->setText("-");
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, QStringLiteral("题目和ABCD选项请填写完整！"));
        w<QLineEdit>(e, "Text7")->setText("-");
        clickNamed(e, "Command6");
        QVERIFY(!findScreen("FormUp"));
        QCOMPARE(findScreen("Formlxdt"), b);
        // Column 2 of the row is option A, as the long-option test also reads it.
        QCOMPARE(row(3).rows.first().at(2).toString(), QStringLiteral("正确"));
    }

    // What the bank tool would refuse in a source, the editor refuses, in its words.
    void refusedAsTheBankToolRefuses_data()
    {
        QTest::addColumn<QString>("optionE");
        QTest::addColumn<QString>("message");
        QTest::newRow("the answer's option emptied") << ""
                                                     << "答案中的 E 选项没有内容";
        QTest::newRow("the answer's option blanks only") << "   "
                                                         << "答案中的 E 选项没有内容";
        QTest::newRow("an emoji") << "E1😀"
                                  << "选项 E：字符“😀”（U+1F600）不能用 GBK（代码页 936）保存";
    }
    void refusedAsTheBankToolRefuses()
    {
        QFETCH(QString, optionE);
        QFETCH(QString, message);
        // Question 6 is keyed E, so emptying E, blanking it or putting a non-GBK character in it
        // is refused, with row 6 unchanged.
        QWidget *e = openEditor(practiseChapter(3)); // a single choice keyed E comes first
        QCOMPARE(label(e, "Label6"), QStringLiteral("5"));
        const QueryResult before = row(6);
        w<QLineEdit>(e, "Text8")->setText(optionE);
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, message);
        QCOMPARE(findScreen("FormUp"), e);
        QCOMPARE(row(6).rows, before.rows);
    }

    void blankOptionsAreNotText()
    {
        QWidget *e = openEditor(practiseChapter(1));
        // Option C holds only spaces, which counts as empty for the ABCD rule.
        w<QLineEdit>(e, "Text6")->setText("  ");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, QStringLiteral("题目和ABCD选项请填写完整！"));
        QCOMPARE(findScreen("FormUp"), e);
    }

    void aLongOptionIsSavedWhole()
    {
        // QLineEdit's default maxLength is 32767, so 50000 characters loaded and saved whole show
        // the option boxes take longer text.
        const QString longText = QString(50000, QChar(u'长'));
        bankFile().execute("update zkcg14zhjcb set A=? where id=1", {longText});
        QWidget *e = openEditor(practiseChapter(1));
        QCOMPARE(line(e, "Text4").size(), longText.size());
        clickNamed(e, "Command6");
        QVERIFY(!findScreen("FormUp"));
        QCOMPARE(row(1).rows.first().at(2).toString(), longText);
    }

    void chapterBoxTakesDigitsOnly()
    {
        QWidget *e = openEditor(practiseChapter(1));
        auto *box = w<QLineEdit>(e, "Text3");
        box->setFocus();
        box->end(false);
        // Letters, minus and space are dropped, as is a key event carrying a Chinese character;
        // the box keeps "1".
        QTest::keyClicks(box, "a-x ");
        QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("章"));
        QApplication::sendEvent(box, &chinese);
        QCOMPARE(box->text(), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        QTest::keyClick(box, Qt::Key_1);
        QTest::keyClick(box, Qt::Key_2);
        QCOMPARE(box->text(), QStringLiteral("12"));
        // Left then Delete removes the 2 after the cursor, leaving "1".
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(box->text(), QStringLiteral("1"));
        // A chapter the bank does not have is refused like an empty box.
        QTest::keyClick(box, Qt::Key_Delete); // nothing after the cursor
        box->selectAll();
        // Select-all then 7 leaves "7", outside the bank's three chapters, so the range message is
        // shown. A cleared box instead gets the fill-in-the-chapter message.
        QTest::keyClick(box, Qt::Key_7);
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, QStringLiteral("本题库只有第1章到第3章，请填写其中的一个章号！"));
        box->clear();
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QCOMPARE(shown, QStringLiteral("请填写章号！"));
        QVERIFY(findScreen("FormUp"));
    }

    void savedQuestionIsShownAfreshWithItsVerdict()
    {
        QWidget *b = practiseChapter(1);
        // Answering A to a question keyed B counts wrong and shows Label12.
        clickNamed(b, "Label3(0)"); // A against B: wrong, counted
        QVERIFY(w(b, "Label12")->isVisible());
        QWidget *e = openEditor(b);
        // Changes the key to A, the explanation and option C, then saves with Command6.
        clickNamed(e, "Option1(0)"); // the key was wrong: A is right
        w<QPlainTextEdit>(e, "Text1")->setPlainText("新的解析");
        w<QLineEdit>(e, "Text6")->setText("丙改");
        clickNamed(e, "Command6");
        QVERIFY(!findScreen("FormUp"));
        QCOMPARE(findScreen("Formlxty"), b);
        QCOMPARE(shownText(b, "Label6"), QStringLiteral("单项选择 (试题号1，已做0次，做对0次)"));
        QCOMPARE(shownText(b, "Label3(2)"), QStringLiteral("C、丙改"));
        // The board redraws the saved question against the new key, so A is now right. Label11 is
        // shown, Label12 is hidden, and A sits on DDcolor.
        QVERIFY(w(b, "Label11")->isVisible() && !w(b, "Label12")->isVisible());
        QCOMPARE(w(b, "Label3(0)")->palette().color(QPalette::Window), bgrToColor(state().ColorScheme.DDcolor));
        QCOMPARE(shownText(b, "Label4"), QStringLiteral("  【正确答案：A】 新的解析\n知识点：知识点一"));
        QCOMPARE(state().Questions.key(1), QStringLiteral("1"));
        // Shown again, not answered again.
        QCOMPARE(practiceOf(b).firstAttempts(), 1);
        QCOMPARE(practiceOf(b).firstRight(), 0);
        QCOMPARE(bankFile().scalar("select selnum from zkcg14zhjcb where id=1").toInt(), 1);
        QCOMPARE(bankFile().scalar("select rightnum from zkcg14zhjcb where id=1").toInt(), 1);
        QCOMPARE(bankFile().scalar("select tx from zkcg14zhjcb where id=1").toInt(), 1);
        // The bank's da column now holds the new key, "1".
        QCOMPARE(bankFile().scalar("select da from zkcg14zhjcb where id=1").toString(), QStringLiteral("1"));
    }

    void leavingWithoutSavingChangesNothing()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(0)");
        const QueryResult before = row(1);
        const QString header = shownText(b, "Label6"), explanation = shownText(b, "Label4");
        QWidget *e = openEditor(b);
        clickNamed(e, "Option1(0)");
        w<QLineEdit>(e, "Text4")->setText("改了");
        w<QPlainTextEdit>(e, "Text1")->setPlainText("改了");
        // Command9 leaves without saving. The row, the session key and the board's texts are as
        // before, and Label12 still shows the wrong verdict.
        clickNamed(e, "Command9");
        QVERIFY(!findScreen("FormUp"));
        QCOMPARE(findScreen("Formlxty"), b);
        QCOMPARE(row(1).rows, before.rows);
        QCOMPARE(state().Questions.key(1), QStringLiteral("2"));
        QCOMPARE(shownText(b, "Label6"), header);
        QCOMPARE(shownText(b, "Label4"), explanation);
        QCOMPARE(shownText(b, "Label3(0)"), QStringLiteral("A、甲"));
        QVERIFY(w(b, "Label12")->isVisible());
    }

    void pictureBoardGetsItsQuestionBack()
    {
        QWidget *b = practiseChapter(2);
        // Command2 moves to the calculation question, shown as "5.2". With A to D filled with "-"
        // and B chosen, the save returns to Formlxdt.
        clickNamed(b, "Command2"); // the calculation question
        QWidget *e = openEditor(b);
        QCOMPARE(label(e, "Label7"), QStringLiteral("5.2"));
        for (const char *name : {"Text4", "Text5", "Text6", "Text7"})
            w<QLineEdit>(e, name)->setText("-");
        clickNamed(e, "Option1(1)");
        clickNamed(e, "Command6");
        QCOMPARE(findScreen("Formlxdt"), b);
        QVERIFY(!findScreen("Formlxty"));
        QCOMPARE(shownText(b, "Label6"), QStringLiteral("计算题 (试题号4，已做0次，做对0次)"));
        QCOMPARE(state().Questions.key(2), QStringLiteral("2"));
    }

    void failedWriteKeepsTheEditorOpen()
    {
        QWidget *b = practiseChapter(1);
        QWidget *e = openEditor(b);
        const QueryResult before = row(1);
        // A trigger aborts updates of the texts table, so the save is refused. The editor stays
        // open over the hidden board.
        bankFile().execute(
            "create trigger refuse before update on zkcg14zhjcb_texts begin select raise(abort, 'readonly'); end");
        clickNamed(e, "Option1(2)");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command6");
        QVERIFY(shown.startsWith(QStringLiteral("修改没有保存，题库保持原样。")));
        QCOMPARE(findScreen("FormUp"), e);
        QVERIFY(!b->isVisible());
        bankFile().execute("drop trigger refuse");
        // After the trigger is dropped, leaving and moving on with Command2 writes nothing left
        // over from the refused save.
        clickNamed(e, "Command9");
        QCOMPARE(findScreen("Formlxty"), b);
        clickNamed(b, "Command2"); // moving on writes nothing left over
        QCOMPARE(row(1).rows, before.rows);
        QCOMPARE(state().Questions.key(1), QStringLiteral("2"));
    }
};

QTEST_MAIN(QuestionEditorTest)
#include "tst_questioneditor.moc"
