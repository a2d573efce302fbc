/*
 * Drives the ordinary practice board (Formlxty) end to end. A chapter is picked on the selection
 * screen, questions are answered by clicks, keys and timers, and results are read back from
 * widgets, the session state, the bank table and score.dat. The tests cover first-attempt
 * counting, row colours and verdict marks, explanations, redo passes, submission and its failures,
 * auto-advance and auto-judge delays, marking, the proportional layout and font sizes, and
 * reported errors. GuiTestBase supplies the screens, the queries, the modal-box answering and the
 * per-test reset; this class adds a record of the sounds played.
 */
#include "appearance/Colors.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "platform/MachineName.h"
#include "platform/ScrollingLabel.h"
#include "platform/Sound.h"
#include "practice/PracticeSession.h"
#include "store/FieldCodec.h"
#include "support/GuiTestBase.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {
// The background colour from a widget's palette. Option rows show their state through it.
QColor background(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}
} // namespace

class PracticeBoardTest : public GuiTestBase {
    Q_OBJECT

    QStringList sounds;

    // Chapter 1 (a single choice keyed B, then a multiple choice keyed ACE with five options).
    QWidget *practiseChapter(int chapter, QList<int> untick = {})
    {
        QWidget *s = openChapterSelection(app());
        clickNamed(s, QString("Option2(%1)").arg(chapter));
        // Each listed number clicks the selection screen's Check<n> box before starting, so a
        // chapter can leave some question types out.
        for (int t : untick)
            clickNamed(s, QString("Check%1").arg(t));
        clickNamed(s, "Command2");
        return findScreen("Formlxty");
    }
    // Turns a stored scheme value into a QColor with bgrToColor, so it can be compared with
    // palette colours.
    QColor scheme(uint32_t bgr) { return bgrToColor(bgr); }

private slots:
    void initTestCase()
    {
        InstallChineseLocale();
        // Sounds are passed to this observer, which records each one by file name for the tests to
        // compare.
        SetSoundObserver([this](const QString &path) { sounds << QFileInfo(path).fileName(); });
    }
    void init()
    {
        GuiTestBase::init();
        // The base reset runs first. Clearing sounds keeps each test's record its own.
        sounds.clear();
    }

    void opensOnTheFirstQuestion()
    {
        QWidget *b = practiseChapter(1);
        QVERIFY(b);
        QVERIFY(!findScreen("Selfzcs"));
        // The title joins the bank name, the chapter caption, the question total, a fixed name and
        // this machine's name.
        QCOMPARE(b->windowTitle(),
                 QStringLiteral("财管习题1第一章 总论——共2题  测试工作室  机号：") + GetMachineName());
        QCOMPARE(text(b, "Label6"), QStringLiteral("单项选择 (试题号1，已做0次，做对0次)"));
        QCOMPARE(text(b, "Label2"), QStringLiteral("1、单选题一"));
        QCOMPARE(text(b, "Label3(1)"), QStringLiteral("B、乙"));
        // The first question has four options, so the fifth row is hidden. A single choice shows
        // radio buttons and no confirm button.
        QVERIFY(w(b, "Label3(3)")->isVisible() && !w(b, "Label3(4)")->isVisible());
        QVERIFY(w(b, "Option1(0)")->isVisible() && !w(b, "Check1(0)")->isVisible());
        QVERIFY(!w(b, "Command3")->isVisible());
        QVERIFY(!w(b, "Label11")->isVisible() && !w(b, "Label12")->isVisible());
        QCOMPARE(background(w(b, "Label3(0)")), scheme(state().ColorScheme.TBcolor));
        QCOMPARE(background(b), scheme(state().ColorScheme.FMcolor));
        QCOMPARE(state().SessionMode, QStringLiteral("章节练习"));
        QCOMPARE(state().TotalPlanned, 2);
        // Timer1 runs from the start; it drives the elapsed time shown in Label5.
        QVERIFY(b->findChild<QTimer *>("Timer1")->isActive());
        saveShot(b, "practice-single-before");
    }

    void firstAnswerCountsLaterChoicesOnlyMoveTheColours()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Check5");    // sounds on
        clickNamed(b, "Label3(0)"); // wrong: A
        // Answers are stored as option numbers counted from 1, so A is '1'.
        QCOMPARE(state().Questions.answer(1), QStringLiteral("1"));
        QCOMPARE(background(w(b, "Label3(0)")), scheme(state().ColorScheme.DCcolor));
        QVERIFY(w(b, "Label12")->isVisible() && !w(b, "Label11")->isVisible());
        QCOMPARE(text(b, "Label4"), QStringLiteral("  【正确答案：B】 解析一\n知识点：知识点一"));
        // One first attempt, wrong, gives a rate of 0%.
        QCOMPARE(text(b, "Label10"), QStringLiteral("首正率：0%"));
        // The first answer is written to the bank at once, together with the sound.
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 2);
        QCOMPARE(bank("select rightnum from zkcg14zhjcb where id=1").toInt(), 1);
        QCOMPARE(sounds, QStringList{"mc1.wav"});
        saveShot(b, "practice-single-after");

        clickNamed(b, "Option1(1)"); // now right, but not counted
        QCOMPARE(state().Questions.answer(1), QStringLiteral("2"));
        // The new choice turns DDcolor and the earlier one goes back to TBcolor. The counts, the
        // bank and the sound record stay as they were.
        QCOMPARE(background(w(b, "Label3(1)")), scheme(state().ColorScheme.DDcolor));
        QCOMPARE(background(w(b, "Label3(0)")), scheme(state().ColorScheme.TBcolor));
        QVERIFY(w(b, "Label11")->isVisible() && !w(b, "Label12")->isVisible());
        QCOMPARE(practiceOf(b).firstAttempts(), 1);
        QCOMPARE(practiceOf(b).firstRight(), 0);
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 2);
        QCOMPARE(bank("select havesel from zkcg14zhjcb where id=1").toInt(), 1);
        QCOMPARE(sounds.size(), 1);
    }

    void multipleChoiceColoursAndConfirm()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Command2");
        QCOMPARE(text(b, "Label6"), QStringLiteral("多项选择 (试题号2，已做0次，做对0次)"));
        // A multiple choice shows checkboxes and Command3 in place of radio buttons.
        QVERIFY(w(b, "Command3")->isVisible() && w(b, "Check1(4)")->isVisible() && !w(b, "Option1(0)")->isVisible());
        QCOMPARE(text(b, "Label2"), QStringLiteral("2、多选题一\n第二行"));
        saveShot(b, "practice-multiple-before");

        // "确定" with nothing ticked is a wrong attempt each time, since the answer stays empty.
        clickNamed(b, "Command3");
        clickNamed(b, "Command3");
        QCOMPARE(practiceOf(b).firstAttempts(), 2);
        // Each empty confirm is written to the bank as well.
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=2").toInt(), 3);

        clickNamed(b, "Label3(0)");
        // A ticked option that has not yet been judged shows YXcolor.
        QCOMPARE(background(w(b, "Label3(0)")), scheme(state().ColorScheme.YXcolor));
        clickNamed(b, "Label3(1)");
        clickNamed(b, "Label3(2)");
        clickNamed(b, "Command3"); // A, B, C against ACE: wrong
        // After judging against ACE, ticked A and C turn DDcolor and ticked B turns DCcolor.
        QCOMPARE(background(w(b, "Label3(0)")), scheme(state().ColorScheme.DDcolor));
        QCOMPARE(background(w(b, "Label3(1)")), scheme(state().ColorScheme.DCcolor));
        QCOMPARE(background(w(b, "Label3(2)")), scheme(state().ColorScheme.DDcolor));
        QVERIFY(w(b, "Label12")->isVisible());
        // Ticked options are stored as their numbers in order, here 123.
        QCOMPARE(state().Questions.answer(2), QStringLiteral("123"));
        QCOMPARE(practiceOf(b).firstAttempts(), 3);
        saveShot(b, "practice-multiple-after");

        // Going back and forth restores the verdict without counting.
        clickNamed(b, "Command1");
        clickNamed(b, "Command2");
        QCOMPARE(background(w(b, "Label3(1)")), scheme(state().ColorScheme.DCcolor));
        // The ticks, the colours and the answer text all come back from the stored answer.
        QVERIFY(static_cast<QCheckBox *>(w(b, "Check1(2)"))->isChecked());
        QVERIFY(text(b, "Label4").startsWith(QStringLiteral("  【正确答案：ACE】 ")));
        QCOMPARE(practiceOf(b).firstAttempts(), 3);
    }

    // Every text has its colour role: question, explanation, rate and the two marks.
    void textsTakeTheirColourRoles()
    {
        QWidget *b = practiseChapter(1);
        const ColorScheme &c = state().ColorScheme;
        QVERIFY(c.ColorTz != c.ColorJz); // the fixture tells the two roles apart
        const auto textColour = [b](const QString &name) {
            // These boards keep their text in a child QLabel, whose palette carries the colour
            // role.
            return requireChild<QLabel>(requireChild<QWidget>(b, name), QString())
                ->palette()
                .color(QPalette::WindowText);
        };
        QCOMPARE(textColour("Label2"), scheme(c.ColorTz));
        QCOMPARE(textColour("Label4"), scheme(c.ColorJz));
        QCOMPARE(w(b, "Label10")->palette().color(QPalette::WindowText), scheme(c.ColorSz));
        // The two verdict marks use fixed green and red, not scheme colours.
        QCOMPARE(w(b, "Label11")->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
        QCOMPARE(w(b, "Label12")->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
    }

    void bankTextsShowAsWrittenNotAsMarkup()
    {
        // Option texts that look like markup must show their tags and entities exactly as stored.
        execBank("update zkcg14zhjcb set A='<b>粗体</b>', B='&lt;x&gt;' where id=1");
        QWidget *b = practiseChapter(1);
        QCOMPARE(text(b, "Label3(0)"), QStringLiteral("A、<b>粗体</b>"));
        for (const char *name : {"Label3(0)", "Label3(1)", "Label6"})
            QCOMPARE(requireChild<QLabel>(b, name)->textFormat(), Qt::PlainText);
        // As a user sees it: the tags take room, as plain text does.
        auto *option = requireChild<QLabel>(b, "Label3(0)");
        // The tags take room as characters: the label is more than 20 pixels wider than the bare
        // text would need.
        QVERIFY(option->sizeHint().width()
                > QFontMetrics(option->font()).horizontalAdvance(QStringLiteral("A、粗体")) + 20);
    }

    void answeredSingleChoiceShowsItsVerdictAgain()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(0)"); // wrong: A against B
        clickNamed(b, "Command2");
        clickNamed(b, "Command1");
        // Coming back restores the ticked button, the DCcolor row, the wrong mark and the
        // explanation, but counts no further attempt.
        QVERIFY(static_cast<QRadioButton *>(w(b, "Option1(0)"))->isChecked());
        QCOMPARE(background(w(b, "Label3(0)")), scheme(state().ColorScheme.DCcolor));
        QVERIFY(w(b, "Label12")->isVisible() && !w(b, "Label11")->isVisible());
        QCOMPARE(text(b, "Label4"), QStringLiteral("  【正确答案：B】 解析一\n知识点：知识点一"));
        QCOMPARE(practiceOf(b).firstAttempts(), 1);
    }

    void trueFalseShowsFixedOptions()
    {
        QWidget *b = practiseChapter(2, {4}); // chapter 2 without its calculation question
        QCOMPARE(text(b, "Label3(0)"), QStringLiteral("A、正确"));
        QCOMPARE(text(b, "Label3(1)"), QStringLiteral("B、错误"));
        QVERIFY(!w(b, "Label3(2)")->isVisible());
        saveShot(b, "practice-truefalse-before");
        clickNamed(b, "Label3(1)");
        QVERIFY(w(b, "Label11")->isVisible());
        QCOMPARE(text(b, "Label4"), QStringLiteral("  【正确答案：B】 ")); // no explanation, so no knowledge point
        QCOMPARE(text(b, "Label10"), QStringLiteral("首正率：100%"));
        // A right first answer sets havesel to 0 in the bank.
        QCOMPARE(bank("select havesel from zkcg14zhjcb where id=3").toInt(), 0);
        saveShot(b, "practice-truefalse-after");
    }

    void allRightFinishesWithCongratulation()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(1)");
        clickNamed(b, "Command2");
        // A, C and E against the key ACE, then Command3 confirms.
        for (int i : {0, 2, 4})
            clickNamed(b, QString("Label3(%1)").arg(i));
        clickNamed(b, "Command3");
        // 65 ticks of Timer1 read as 0:01:05, so one tick is one second.
        for (int t = 0; t < 65; ++t)
            fireTimer(b, "Timer1");
        QCOMPARE(text(b, "Label5"), QStringLiteral("已用时间 0:01:05"));
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        // Next on the last question, with everything right, shows the congratulation, closes the
        // board and writes one score row.
        clickNamed(b, "Command2");
        QCOMPARE(shown, QStringLiteral("恭喜你，已全部正确！"));
        QVERIFY(!findScreen("Formlxty"));
        QVERIFY(findScreen("Mainbd"));
        // Columns as checked: 0 mode, 2 bank name, 3 chapter caption, 4 the percentage, 6 the
        // planned total, 7 first attempts, 8 the time.
        const QueryResult r = scores();
        QCOMPARE(r.rows.size(), 1);
        const QVariantList row = r.rows[0];
        QCOMPARE(row[0].toString(), QStringLiteral("章节练习"));
        QCOMPARE(row[2].toString(), QStringLiteral("财管习题1"));
        QCOMPARE(row[3].toString(), QStringLiteral("第一章 总论"));
        QCOMPARE(row[4].toInt(), 100);
        QCOMPARE(row[6].toInt(), 2);
        QCOMPARE(row[7].toInt(), 2);
        QCOMPARE(row[8].toString(), QStringLiteral("0:01:05"));
        // Finishing closes the bank connection and the question recordset.
        QVERIFY(!state().BankConn && !state().Questions.isOpen());
    }

    void redoPassOffersWhatIsNotYetRight()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(0)"); // wrong
        clickNamed(b, "Command2");
        for (int i : {0, 2, 4})
            clickNamed(b, QString("Label3(%1)").arg(i));
        clickNamed(b, "Command3"); // right
        QString asked;
        // Yes starts a second pass beginning at question 1, the one first answered wrong.
        answerNextMessageBox(QMessageBox::Yes, &asked);
        clickNamed(b, "Command2");
        QCOMPARE(asked, QStringLiteral("是否错题重做？"));
        QCOMPARE(state().Questions.count(), 2);
        QCOMPARE(state().Questions.keys(), QStringList{"2"});
        QCOMPARE(text(b, "Label2"), QStringLiteral("1、单选题一"));
        // The header counts the earlier pass, done once and right none. Answering in this pass
        // does not change it.
        QCOMPARE(text(b, "Label6"), QStringLiteral("单项选择 (试题号1，已做1次，做对0次)"));
        clickNamed(b, "Label3(1)");
        // Two right out of three first attempts over both passes: 2/3 shows as 66%, so the rate is
        // cut, not rounded.
        QCOMPARE(text(b, "Label10"), QStringLiteral("首正率：66%"));
        QCOMPARE(text(b, "Label6"), QStringLiteral("单项选择 (试题号1，已做1次，做对0次)"));
        answerNextMessageBox(QMessageBox::Ok, &asked);
        clickNamed(b, "Command2");
        QCOMPARE(asked, QStringLiteral("恭喜你，已全部正确！"));
        QCOMPARE(scores().rows.first()[7].toInt(), 3); // first attempts over both passes
        // The redo's answer is written to the bank as well.
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=1").toInt(), 3);
        QCOMPARE(bank("select rightnum from zkcg14zhjcb where id=1").toInt(), 2);
    }

    void immediateSubmitWritesAnEmptyRow()
    {
        QWidget *b = practiseChapter(1);
        QString asked;
        // No keeps the board open. Only the second Command4, answered Yes, submits.
        answerNextMessageBox(QMessageBox::No, &asked);
        clickNamed(b, "Command4");
        QCOMPARE(asked, QStringLiteral("还没有全部做完或做对，确认交卷？"));
        QVERIFY(findScreen("Formlxty"));
        answerNextMessageBox(QMessageBox::Yes);
        clickNamed(b, "Command4");
        QVERIFY(findScreen("Mainbd"));
        const QVariantList row = scores().rows.value(0);
        QCOMPARE(row[4].toInt(), 0);
        QCOMPARE(row[5].toInt(), 0);
        QCOMPARE(row[6].toInt(), 2);
        // With nothing answered, the row holds zero attempts and zero time but still the 2 planned
        // questions.
        QCOMPARE(row[7].toInt(), 0);
        QCOMPARE(row[8].toString(), QStringLiteral("0:00:00"));
    }

    // A full disk at 交卷: told, offered again, and the row written once there is room.
    void aScoreRowThatCannotBeWrittenIsOfferedAgain()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(1)");
        const QString scoreFile = folder().dataPath("score.dat");
        // Until it is dropped, a trigger makes every insert into score fail with SQLite's
        // disk-full message.
        DbConnection(scoreFile).execute(
            "create trigger full before insert on score begin select raise(abort, 'database or disk is full'); end");
        QString failed;
        int rowsWhileFull = -1;
        // The handlers nest. The first answers the submit question with Yes and arms the second
        // for the box that follows. The second reads that box, confirms no row was written, drops
        // the trigger and presses Retry.
        whenModalShown([&](QWidget *w) { // "确认交卷？"
            whenModalShown([&](QWidget *w) {
                auto *retry = qobject_cast<QMessageBox *>(w);
                failed = retry->text();
                rowsWhileFull = int(scores().rows.size());
                DbConnection(scoreFile).execute("drop trigger full"); // room again
                retry->button(QMessageBox::Retry)->click();
            });
            qobject_cast<QMessageBox *>(w)->button(QMessageBox::Yes)->click();
        });
        clickNamed(b, "Command4");
        settle();
        QCOMPARE(failed, QStringLiteral(
                             "本次练习的成绩没有写入成绩记录：磁盘已满，数据无法写入。\n请腾出一些磁盘空间后再试。"));
        QCOMPARE(rowsWhileFull, 0);
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(scores().rows.size(), 1);
        // The single first attempt made before submitting is in column 7.
        QCOMPARE(scores().rows.value(0)[7].toInt(), 1);
    }

    // score.dat out of reach after a practice: the row is given up when the user says so, and the
    // main menu carries on with the settings read at start instead of ending the program.
    void anUnreadableScoreFileEndsNothing()
    {
        QWidget *b = practiseChapter(1);
        const QString scoreFile = folder().dataPath("score.dat");
        // Moving the file away makes it unreachable. It is moved back before scores() reads it.
        QVERIFY(QFile::rename(scoreFile, scoreFile + ".away"));
        QStringList texts;
        // Three boxes in turn: Yes to submit, Cancel to give up the row, then Ok to a notice that
        // the start-up settings stay in use.
        answerMessageBoxes({QMessageBox::Yes, QMessageBox::Cancel, QMessageBox::Ok}, &texts);
        clickNamed(b, "Command4");
        settle();
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts[1].startsWith(QStringLiteral("本次练习的成绩没有写入成绩记录：文件不存在")));
        QVERIFY(texts[2].contains(QStringLiteral("（仍使用启动时读到的设置）")));
        QWidget *menu = findScreen("Mainbd");
        QVERIFY(menu);
        QVERIFY(!menu->windowTitle().isEmpty());
        QVERIFY(QFile::rename(scoreFile + ".away", scoreFile));
        QCOMPARE(scores().rows.size(), 0);
    }

    // A question the bank can no longer give (a damaged file) ends the practice with its score row.
    void anUnreadableQuestionEndsThePractice()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(1)");
        // Dropping the texts table makes the next question unreadable when Command2 moves to it.
        execBank("drop table zkcg14zhjcb_texts");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(b, "Command2");
        settle();
        QVERIFY(shown.startsWith(QStringLiteral("这道题无法从题库中读出，本次练习到此结束（已做的题照常记入成绩）：")));
        QVERIFY(findScreen("Mainbd"));
        QCOMPARE(scores().rows.size(), 1);
        QCOMPARE(scores().rows.value(0)[7].toInt(), 1);
    }

    // The auto-advance delay ends while "交卷" asks: the question stays open and nothing ends under it.
    void delayBoxesTakeOnlySensibleDelays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("interval");
        QTest::newRow("two seconds") << "2" << 2000;
        QTest::newRow("half a second") << "0.5" << 500;
        // Delays are typed in seconds and capped at 60 seconds. Text that is not finite, is
        // negative or is not a number keeps the 1000 ms that applies when nothing is typed.
        QTest::newRow("far too long: the longest") << "1e9" << 60000;
        QTest::newRow("infinite: refused") << "inf" << 1000;
        QTest::newRow("negative: refused") << "-3" << 1000;
        QTest::newRow("not a number: refused") << "abc" << 1000;
    }
    void delayBoxesTakeOnlySensibleDelays()
    {
        QFETCH(QString, typed);
        QFETCH(int, interval);
        QWidget *b = practiseChapter(1);
        auto *combo = requireChild<QComboBox>(b, "Combo1");
        // The typed text replaces the box's text before auto-advance is turned on. A right answer
        // then starts Timer2 with the delay in milliseconds.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), typed);
        clickNamed(b, "Check2");
        clickNamed(b, "Label3(1)");
        auto *timer = requireChild<QTimer>(b, "Timer2");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), interval);
    }

    void autoAdvanceWaitsWhileAMessageBoxIsOpen()
    {
        QWidget *b = practiseChapter(2, {4}); // one true/false question
        clickNamed(b, "Check2");
        clickNamed(b, "Label3(0)"); // wrong, and the delay starts
        bool boxStillOpen = false;
        whenModalShown([&](QWidget *box) {
            fireTimer(b, "Timer2");
            // The tick comes while the submit question is modal. The box must still be the active
            // modal widget, and No then leaves the board on the same question with no score row.
            boxStillOpen = QApplication::activeModalWidget() == box;
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::No)->click();
        });
        clickNamed(b, "Command4");
        QVERIFY(boxStillOpen);
        QCOMPARE(findScreen("Formlxty"), b);
        QCOMPARE(text(b, "Label2"), QStringLiteral("1、判断题一"));
        QCOMPARE(scores().rows.size(), 0);
    }

    void closeBoxFinishesLikeSubmitAndQuotedCaptionsAreWritten()
    {
        QWidget *b = practiseChapter(3, {5}); // chapter caption holds quotes
        QCOMPARE(text(b, "Label2"), QStringLiteral("1、单选题二"));
        QVERIFY(w(b, "Label3(4)")->isVisible()); // this one has an option E
        clickNamed(b, "Label3(4)");
        // Closing the window ends the practice like submitting: Mainbd shows and one row is
        // written with the quoted caption intact.
        b->close();
        settle();
        QVERIFY(findScreen("Mainbd"));
        const QVariantList row = scores().rows.value(0);
        QCOMPARE(row[3].toString(), QStringLiteral("第三章 含'引号'的章"));
        QCOMPARE(row[4].toInt(), 100);
        QCOMPARE(scores().rows.size(), 1);
    }

    void markingWritesTheMark()
    {
        QWidget *b = practiseChapter(1);
        // Check4 writes bz at once. Paging sets the checkbox from each question's own bz.
        clickNamed(b, "Check4");
        QCOMPARE(bank("select bz from zkcg14zhjcb where id=1").toInt(), 1);
        clickNamed(b, "Command2");
        QVERIFY(!static_cast<QCheckBox *>(w(b, "Check4"))->isChecked());
        clickNamed(b, "Command1");
        QVERIFY(static_cast<QCheckBox *>(w(b, "Check4"))->isChecked());
        clickNamed(b, "Check4");
        QCOMPARE(bank("select bz from zkcg14zhjcb where id=1").toInt(), 0);
    }

    // Showing a question writes nothing, even where neighbouring questions differ in mark.
    void pagingWritesNothing_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("board");
        QTest::newRow("ordinary board") << 1 << QStringLiteral("Formlxty");
        QTest::newRow("picture board") << 2 << QStringLiteral("Formlxdt");
    }
    void pagingWritesNothing()
    {
        QFETCH(int, chapter);
        QFETCH(QString, board);
        // bz alternates between neighbouring ids, so paging has to change Check4's state, and that
        // change must not cause a write.
        execBank("update zkcg14zhjcb set bz=(id%2)");
        const QString rows =
            QStringLiteral("select group_concat(id||':'||bz||':'||selnum||':'||rightnum, ' ') from zkcg14zhjcb");
        const QString before = bank(rows).toString();
        QWidget *s = openChapterSelection(app());
        clickNamed(s, QString("Option2(%1)").arg(chapter));
        clickNamed(s, "Command2");
        QWidget *b = findScreen(board);
        QVERIFY(b);
        // total_changes counts every row this connection has written since it opened. Equal counts
        // before and after mean no write at all.
        const auto changes = [this] { return state().BankConn->scalar("select total_changes()").toLongLong(); };
        const qint64 changesAtStart = changes();
        auto *mark = static_cast<QCheckBox *>(w(b, "Check4"));
        const bool firstMarked = mark->isChecked();
        for (int i = 0; i < 3; ++i) {
            clickNamed(b, "Command2");
            QCOMPARE(mark->isChecked(), !firstMarked);
            clickNamed(b, "Command1");
            QCOMPARE(mark->isChecked(), firstMarked);
            // The Right and Left arrow keys page the same way as the buttons.
            QTest::keyClick(b, Qt::Key_Right);
            QTest::keyClick(b, Qt::Key_Left);
        }
        QCOMPARE(changes(), changesAtStart);
        QCOMPARE(bank(rows).toString(), before);
    }

    void autoAdvanceAndKeys()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Check2");
        clickNamed(b, "Label3(1)");
        auto *timer2 = b->findChild<QTimer *>("Timer2");
        QVERIFY(timer2->isActive());
        // With nothing typed in Combo1, the delay is 1000 ms.
        QCOMPARE(timer2->interval(), 1000);
        fireTimer(b, "Timer2");
        QCOMPARE(text(b, "Label2"), QStringLiteral("2、多选题一\n第二行"));
        QTest::keyClick(b, Qt::Key_A);
        QTest::keyClick(b, Qt::Key_3);
        QTest::keyClick(b, Qt::Key_E);
        QTest::keyClick(b, Qt::Key_Return);
        // Letters and digits both tick options: A, 3 and E tick options 1, 3 and 5, and Return
        // confirms, giving 135.
        QCOMPARE(state().Questions.answer(2), QStringLiteral("135"));
        QTest::keyClick(b, Qt::Key_Left);
        QCOMPARE(text(b, "Label2"), QStringLiteral("1、单选题一"));
    }

    void enterAfterAVerdictPressesTheFocusedButton()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(0)"); // a verdict moves the focus to "下一题"
        QCOMPARE(QApplication::focusWidget(), w(b, "Command2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(text(b, "Label2"), QStringLiteral("2、多选题一\n第二行"));
        QCOMPARE(state().Questions.answer(2), QString()); // on a multiple choice Enter confirms, once
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(text(b, "Label2"), QStringLiteral("2、多选题一\n第二行"));
        QVERIFY(w(b, "Label12")->isVisible());
        QTest::keyClick(b, Qt::Key_Left);
        // Left goes back to question 1, whose verdict is restored, so Enter there moves on to
        // question 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); // the verdict restored, Enter goes on
        QCOMPARE(text(b, "Label2"), QStringLiteral("2、多选题一\n第二行"));
    }

    void autoJudgeAfterTheLastOptionClick()
    {
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Command2");
        clickNamed(b, "Check3");
        auto *combo = static_cast<QComboBox *>(w(b, "Combo2"));
        // Check3 turns on judging after a pause. Combo2 holds the delay, 3 seconds.
        QCOMPARE(combo->currentText(), QStringLiteral("3"));
        clickNamed(b, "Label3(0)");
        auto *timer3 = b->findChild<QTimer *>("Timer3");
        QVERIFY(timer3->isActive());
        // The option click starts Timer3 at 3000 ms. When it fires, the options ticked so far are
        // judged as the answer, here '1', and the timer stops.
        QCOMPARE(timer3->interval(), 3000);
        fireTimer(b, "Timer3");
        QCOMPARE(state().Questions.answer(2), QStringLiteral("1"));
        QVERIFY(!timer3->isActive());
    }

    void proportionalLayoutAndFonts()
    {
        QWidget *b = practiseChapter(1);
        b->resize(1462, 1076); // twice the first client area
        settle();
        // Each coordinate scales by width over 10965 or height over 8150. For example, left 98 on
        // a 1462-wide board gives qRound(13.07) = 13.
        QCOMPARE(w(b, "Label8")->geometry(), QRect(qRound(98 * 1462.0 / 10965), qRound(480 * 1076.0 / 8150),
                                                   qRound(10695 * 1462.0 / 10965), qRound(1695 * 1076.0 / 8150)));
        // The question on it, all of its place (the short text fits), but for the verdict marks' room at its right.
        QWidget *question = w(b, "Label2");
        const int markRoom = std::max(w(b, "Label11")->width(), w(b, "Label12")->width());
        const int questionLeft = qRound(240 * 1462.0 / 10965);
        QCOMPARE(question->geometry().topLeft(), QPoint(questionLeft, qRound(600 * 1076.0 / 8150)));
        QCOMPARE(question->height(), qRound(1575 * 1076.0 / 8150));
        QVERIFY(question->geometry().right() < w(b, "Label11")->x());
        // Label2 is at most the mark's room plus 12 pixels narrower than its scaled slot.
        QVERIFY(question->width() >= qRound(10515 * 1462.0 / 10965) - markRoom - 12);
        const int markHeight = w(b, "Check4")->height();
        const QSize comboSize = w(b, "Combo3")->size();
        b->resize(900, 640);
        settle();
        // Check4 and Combo3 keep their size when the board shrinks; only Combo3's position scales.
        QCOMPARE(w(b, "Check4")->height(), markHeight);
        QCOMPARE(w(b, "Combo3")->size(), comboSize);
        QCOMPARE(w(b, "Combo3")->pos(), QPoint(qRound(9000 * 900.0 / 10965), qRound(5520 * 640.0 / 8150)));

        auto *sizes = static_cast<QComboBox *>(w(b, "Combo3"));
        // 22 is the last and largest size offered.
        QCOMPARE(sizes->itemText(sizes->count() - 1), QStringLiteral("22"));
        sizes->setCurrentIndex(sizes->findText("20"));
        // setCurrentIndex does not emit activated, so it is emitted here as a user's pick would.
        emit sizes->activated(sizes->findText("20"));
        QCOMPARE(static_cast<ScrollingLabel *>(question)->textFont().pointSize(), 20);
        QCOMPARE(w(b, "Label3(2)")->font().pointSize(), 20);
        clickNamed(b, "Check6");
        QVERIFY(w(b, "Label3(2)")->font().bold());
        clickNamed(b, "Check6");
        QVERIFY(!w(b, "Label3(2)")->font().bold());
        QCOMPARE(w(b, "Label3(2)")->font().pointSize(), 20);
        QCOMPARE(w(b, "Label6")->font().pointSize(), 12); // other labels keep their size
    }

    void longOptionsTakeTheirRoomOrScroll_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("scrolls");
        // Each row gives the font size, the board size (an invalid size keeps the first size) and
        // whether the option area must scroll.
        QTest::newRow("12 pt, first size") << 12 << QSize() << false;
        QTest::newRow("22 pt, first size") << 22 << QSize() << true;
        QTest::newRow("22 pt, 1024x768") << 22 << QSize(1024, 768) << true;
        QTest::newRow("22 pt, 1920x1080") << 22 << QSize(1920, 1080) << false;
    }
    // The right or wrong mark stands beside the question, never over its text or an option's, at any size.
    void verdictMarkCoversNoText_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QSize>("size");
        QTest::newRow("9 pt") << 9 << QSize();
        QTest::newRow("12 pt") << 12 << QSize();
        QTest::newRow("22 pt") << 22 << QSize();
        QTest::newRow("22 pt, 1920x1080") << 22 << QSize(1920, 1080);
    }
    void verdictMarkCoversNoText()
    {
        QFETCH(int, points);
        QFETCH(QSize, size);
        QWidget *b = practiseChapter(1);
        if (size.isValid())
            b->resize(size);
        auto *sizes = static_cast<QComboBox *>(w(b, "Combo3"));
        sizes->setCurrentIndex(sizes->findText(QString::number(points)));
        emit sizes->activated(sizes->currentIndex());
        // A wrong single choice, then the right multiple choice (ACE): one mark, then the other.
        for (const QStringList &answer :
             {QStringList{"Label3(0)"}, QStringList{"Label3(0)", "Label3(2)", "Label3(4)", "Command3"}}) {
            for (const QString &click : answer)
                clickNamed(b, click);
            settle();
            for (const char *name : {"Label11", "Label12"}) {
                QWidget *mark = w(b, name);
                // Only the mark on show is checked; a hidden mark may stand anywhere.
                if (!mark->isVisible())
                    continue;
                QVERIFY(!windowRect(mark).intersects(windowRect(w(b, "Label2"))));
                for (int i = 0; i < 5; ++i)
                    if (QWidget *option = w(b, QString("Label3(%1)").arg(i)); option->isVisible())
                        QVERIFY(!windowRect(mark).intersects(windowRect(option)));
            }
            saveShot(b, QStringLiteral("verdict-%1pt-%2").arg(points).arg(answer.size()));
            // After the single choice, Command2 moves on to the multiple choice for the second
            // answer.
            if (answer.size() == 1)
                clickNamed(b, "Command2");
        }
    }

    // Five options of two or three lines: each row shows its whole text, apart from the others and
    // clear of the buttons; what does not fit above the buttons scrolls. The verdict stays on the question.
    void longOptionsTakeTheirRoomOrScroll()
    {
        QFETCH(int, points);
        QFETCH(QSize, size);
        QFETCH(bool, scrolls);
        // One long text for all five options of question 2, so each option wraps onto several
        // lines.
        const QString longText = QStringLiteral("企业在资产负债表日后至财务报告批准报出日之间发生的调整事项，应当调整报"
                                                "告年度的财务报表，并在附注中披露其性质和对财务状况的影响");
        execBank("update zkcg14zhjcb set A=?, B=?, C=?, D=?, E=? where id=2",
                 {longText, longText, longText, longText, longText});
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Command2");
        if (size.isValid())
            b->resize(size);
        auto *sizes = static_cast<QComboBox *>(w(b, "Combo3"));
        sizes->setCurrentIndex(sizes->findText(QString::number(points)));
        emit sizes->activated(sizes->currentIndex());
        // B alone against ACE is wrong, so Label12 shows, and it must lie inside the Label8 panel.
        clickNamed(b, "Label3(1)");
        clickNamed(b, "Command3");
        settle();
        saveShot(b, QStringLiteral("practice-long-options-%1pt-%2x%3").arg(points).arg(b->width()).arg(b->height()));
        QVERIFY(w(b, "Label8")->geometry().contains(w(b, "Label12")->geometry()));

        auto *area = b->findChild<QScrollArea *>("OptionRows");
        QVERIFY(area);
        const QRect view = windowRect(area->viewport());
        QVERIFY(view.bottom() < windowRect(w(b, "Command1")).top());
        QVERIFY(view.top() > windowRect(w(b, "Label8")).bottom());
        QCOMPARE(area->verticalScrollBar()->isVisible(), scrolls);
        int bottom = -1;
        for (int i = 0; i < 5; ++i) {
            auto *option = static_cast<QLabel *>(w(b, QString("Label3(%1)").arg(i)));
            const int needed = option->heightForWidth(option->width());
            QVERIFY(needed >= 2 * option->fontMetrics().height()); // wrapped
            QVERIFY(option->height() >= needed);                   // nothing cut
            QVERIFY(option->y() > bottom);                         // rows apart
            bottom = option->geometry().bottom();
            area->ensureWidgetVisible(option, 0, 0);
            QVERIFY(view.contains(windowRect(option))); // seen whole
            // A row may be taller than its text, which then sits centred. firstLineTop adds half
            // the extra height, and the button's centre must fall within that first line.
            const int firstLineTop = option->y() + std::max(0, (option->height() - needed) / 2);
            const int buttonMiddle = w(b, QString("Check1(%1)").arg(i))->geometry().center().y();
            QVERIFY(buttonMiddle >= firstLineTop && buttonMiddle <= firstLineTop + option->fontMetrics().height());
        }
        // An option ticked by its key comes into view.
        area->verticalScrollBar()->setValue(0);
        // When the area scrolls, E is out of view at the top position. Ticking it by key must
        // bring its row into view.
        QTest::keyClick(b, Qt::Key_E);
        QVERIFY(static_cast<QCheckBox *>(w(b, "Check1(4)"))->isChecked());
        QVERIFY(view.contains(windowRect(w(b, "Label3(4)"))));
    }

    void delayBoxesStandInTheirCaption_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("first size") << QSize();
        QTest::newRow("1024x768") << QSize(1024, 740);
        QTest::newRow("1920x1080") << QSize(1920, 1050);
    }
    void delayBoxesStandInTheirCaption()
    {
        QFETCH(QSize, size);
        QWidget *b = practiseChapter(1);
        if (size.isValid())
            b->resize(size);
        settle();
        // Each delay box sits inside its checkbox's caption, between the words and the trailing 秒
        // that the caption's spaces leave room for. Centres agree within 2 pixels.
        for (auto [check, combo, words] :
             {std::tuple{"Check2", "Combo1", "自动翻页"}, std::tuple{"Check3", "Combo2", "多选判断"}}) {
            const QRect box = w(b, check)->geometry(), field = w(b, combo)->geometry();
            const QFontMetrics fm(w(b, check)->font());
            QCOMPARE(static_cast<QCheckBox *>(w(b, check))->text(),
                     QString::fromUtf8(words) + QStringLiteral("       秒"));
            QVERIFY(field.left() - box.left() >= fm.horizontalAdvance(QString::fromUtf8(words)));
            QVERIFY(box.right() - field.right() >= fm.horizontalAdvance(QStringLiteral("秒")));
            QVERIFY(qAbs(field.center().y() - box.center().y()) <= 2);
        }
        QVERIFY(w(b, "Check2")->geometry().right() < w(b, "Command1")->x()); // "上一题" whole
        const QObjectList &stack = b->children(); // later children are drawn over earlier ones
        QVERIFY(w(b, "Check4")->geometry().bottom() < w(b, "Label8")->y()
                || stack.indexOf(w(b, "Check4")) < stack.indexOf(w(b, "Label8"))); // no notch in the panel
    }

    void smallestSizeAndTypedFontSize()
    {
        QWidget *b = practiseChapter(1);
        const QSize opening = b->size();
        b->resize(560, 420);
        settle();
        // A resize below the least size is clamped, so the board keeps its opening size.
        QCOMPARE(b->size(), opening); // its least size: smaller, captions and boxes would run together

        auto *sizes = static_cast<QComboBox *>(w(b, "Combo3"));
        // editingFinished is emitted here, as it would be on leaving the field, so the typed size
        // is applied.
        sizes->lineEdit()->setText("16");
        emit sizes->lineEdit()->editingFinished();
        QCOMPARE(w(b, "Label3(0)")->font().pointSize(), 16); // typed and applied
        sizes->lineEdit()->setText("15x");
        emit sizes->lineEdit()->editingFinished();
        QCOMPARE(sizes->currentText(), QStringLiteral("16")); // rejected: the size in use is shown
        QCOMPARE(w(b, "Label3(0)")->font().pointSize(), 16);
    }

    void explanationInWholeLines()
    {
        QStringList lines;
        for (int i = 1; i <= 40; ++i)
            lines << QStringLiteral("第%1步：计算。").arg(i);
        // The explanation column is stored encoded. EncodeExplanation with the build's alphabets
        // gives what the board decodes into forty lines.
        execBank("update zkcg14zhjcb set jx=? where id=1",
                 {EncodeExplanation(lines.join(QLatin1Char(0x0a)), BuildCodecAlphabets())});
        QWidget *b = practiseChapter(1);
        clickNamed(b, "Label3(1)");
        QVERIFY(text(b, "Label4").endsWith(QStringLiteral("第40步：计算。\n知识点：知识点一")));
        for (const QSize size : {QSize(), QSize(1280, 770)}) {
            if (size.isValid())
                b->resize(size);
            settle();
            auto *explanation = static_cast<ScrollingLabel *>(w(b, "Label4"));
            const int line = QFontMetrics(explanation->textFont()).lineSpacing();
            // The height is a whole number of lines and one scroll step is one line. A value
            // between lines is set back to the line above: 3⅓ lines becomes 3.
            QCOMPARE(explanation->height() % line, 0);
            QCOMPARE(explanation->verticalScrollBar()->singleStep(), line);
            explanation->verticalScrollBar()->setValue(line * 3 + line / 3);
            QCOMPARE(explanation->verticalScrollBar()->value(), line * 3);
        }
    }

    void missingCalculatorIsReported_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("mouse") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void missingCalculatorIsReported()
    {
        QFETCH(int, key);
        // Multiple choice first, where Enter also hands in the ticked options.
        QWidget *b = practiseChapter(1, {1});
        QString shown;
        // PATH is pointed at a folder that does not exist so the calculator cannot be found. It is
        // put back before the check.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        answerNextMessageBox(QMessageBox::Ok, &shown);
        if (key) {
            // Tab reaches the calculator as any other command of the board.
            QWidget *icon = w(b, "Image1");
            // The calculator icon takes Tab focus, and Enter or Space on it acts like a click.
            QVERIFY(icon->focusPolicy() & Qt::TabFocus);
            icon->setFocus();
            QTest::keyClick(icon, Qt::Key(key));
        } else {
            clickNamed(b, "Image1");
        }
        qputenv("PATH", path);
        QVERIFY(shown.contains(QStringLiteral("计算器")));
    }

    void vanishedSelectionReturnsToTheChapterScreen()
    {
        QWidget *s = openChapterSelection(app());
        clickNamed(s, "Option2(1)");
        // Deleting the chapter's rows after it is picked leaves nothing to practise. Command2
        // reports this, and the screen stays on Selfzcs.
        execBank("delete from zkcg14zhjcb where zh=1");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(s, "Command2");
        QVERIFY(shown.contains(QStringLiteral("重新挑选")));
        QVERIFY(!findScreen("Formlxty"));
        QVERIFY(findScreen("Selfzcs"));
    }
};

QTEST_MAIN(PracticeBoardTest)
#include "tst_practiceboard.moc"
