/*
 * Drives the mock-exam screens of the whole program through their widgets: the chapter selection's
 * "Command3" opens the notice "Fmksxz", whose "Command1" opens the settings form "FmKsst" and
 * whose "Command2" draws the paper onto "Formcsdt". Each test gets a fresh ProgramUnderTest from
 * init and drops it in cleanup, so bank edits made through exec and settings saved by one test
 * never reach the next. Checks compare shown texts, widget geometry and visibility against the
 * session state, the settings record read back from score.dat and the drawn rows in test.dat.
 * Beeps are counted by an observer installed once for the run and reset by init.
 */
#include "exam/BlankSentenceLabel.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "platform/Sound.h"
#include "session/SessionState.h"
#include "store/SettingsRecord.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

using Counts = std::array<int, 5>;

class ExamScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;
    // Borrowed from program, which owns it; it is only valid between init and cleanup.
    Application *app = nullptr;
    // Counts beeps since the last init; the observer set in initTestCase increments it.
    int beeps = 0;

    SessionState &state() { return app->state(); }
    // Opens a new connection to the current program's bank file for each statement, so it must run
    // before a screen reads the bank if that screen is to see the change.
    void exec(const QString &sql) { DbConnection(program->folder.dataPath("test.dat")).execute(sql); }
    SettingsRecord savedSettings()
    {
        // Reads score.dat anew on each call, so a test sees exactly what the last save wrote, or
        // the fixture's record if nothing was saved.
        DbConnection scores(program->folder.dataPath("score.dat"));
        return ReadSettingsRecord(scores);
    }

    QWidget *openNotice()
    {
        // The notice is only reached through the chapter selection here, so each call passes
        // through that screen first; callers check the result with QVERIFY.
        QWidget *selection = openChapterSelection(*app);
        clickNamed(selection, "Command3");
        return findScreen("Fmksxz");
    }
    QWidget *openSettings()
    {
        // The settings form is reached only from the notice, so each call opens a fresh notice
        // first; settingsFormLaysItsBoxesOverTheBlanks shows the notice is gone once the form is
        // up.
        clickNamed(openNotice(), "Command1");
        return findScreen("FmKsst");
    }
    static QLineEdit *box(QWidget *form, int n)
    {
        // Boxes are looked up by name, e.g. n = 11 finds "Text11".
        return requireChild<QLineEdit>(form, QStringLiteral("Text%1").arg(n));
    }
    static void type(QWidget *form, int n, const QString &keys)
    {
        QLineEdit *b = box(form, n);
        b->setFocus();
        // Moves the cursor to the end without selecting, so the typed keys are appended to what
        // the box already holds instead of replacing it.
        b->end(false);
        QTest::keyClicks(b, keys);
    }
    // The box covers exactly the gap-th run of blanks of its label's sentence, and three digits fit.
    static void verifyOverBlanks(QLineEdit *b, QLabel *label, int gap)
    {
        // Only a BlankSentenceLabel offers advanceTo, so a plain QLabel fails the check here.
        auto *sentence = qobject_cast<BlankSentenceLabel *>(label);
        QVERIFY(sentence);
        const QString text = label->text();
        qsizetype at = -1;
        // Runs gap + 1 searches for six spaces, each starting one past the last hit: gap 0 finds
        // the first run, gap 1 the second.
        for (int i = 0; i <= gap; ++i)
            at = text.indexOf(QStringLiteral("      "), at + 1);
        // at stays -1 when the sentence has fewer runs than gap + 1.
        QVERIFY(at >= 0);
        // advanceTo gives the pixel offset of a character index, so the box's left edge must equal
        // the label's x plus the width of the text before the blank.
        QCOMPARE(b->x(), label->x() + sentence->advanceTo(at));
        QCOMPARE(b->width(), sentence->advanceTo(at + 6) - sentence->advanceTo(at));
        QCOMPARE(b->y(), label->y());
        QCOMPARE(b->height(), label->height());
        QCOMPARE(b->isVisible(), label->isVisible());
        // Three digits plus an 8-pixel margin must fit strictly inside; 999 minutes is saved in
        // savingChecksTheTimes.
        QVERIFY(b->fontMetrics().horizontalAdvance("999") + 8 < b->width());
    }

private slots:
    // Runs once before any init, so the locale and the beep observer hold for every test.
    void initTestCase()
    {
        InstallChineseLocale();
        SetBeepObserver([this] { ++beeps; });
    }
    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        app = program->app.get();
        beeps = 0;
    }
    // Destroying the program ends its screens; app dangles until the next init.
    void cleanup() { program.reset(); }

    void mockExamOpensTheNoticeWithThePlanLimitedToTheBank()
    {
        // The fixture's settings plan 16, 10, 0, 0, 4 at 1, 2, 1, 0, 16, 150 minutes, 30 before hand-in;
        // the bank holds 2, 1, 1, 1, 1.
        QWidget *notice = openNotice();
        QVERIFY(notice);
        // Opening the notice closes the chapter selection "Selfzcs".
        QVERIFY(!findScreen("Selfzcs"));
        saveShot(notice, "exam-notice");
        QCOMPARE(notice->windowTitle(), QStringLiteral("考生须知"));
        // Each planned count is cut to what the bank holds: 16→2, 10→1, 0, 0, 4→1, so the notice
        // shows 4 questions worth 2×1 + 1×2 + 1×16 = 20.
        QCOMPARE(state().PlanCount, (Counts{2, 1, 0, 0, 1}));
        QCOMPARE(shownText(notice, "Label5"), QStringLiteral("财管习题1"));
        QCOMPARE(shownText(notice, "Label6"), QStringLiteral("考试时间为 150 分钟，开考 30 分钟后可以交卷"));
        QCOMPARE(shownText(notice, "Label7"), QStringLiteral("单项选择共 2 题，每题 1 分，共 2 分"));
        QCOMPARE(shownText(notice, "Label8"), QStringLiteral("多项选择共 1 题，每题 2 分，共 2 分"));
        QCOMPARE(shownText(notice, "Label14"), QStringLiteral("综合题共 1 题，每题 16 分，共 16 分"));
        QCOMPARE(shownText(notice, "Label13"), QStringLiteral("共 4 题，合计 20 分"));
        // True/false and calculation are not planned: their lines are hidden and comprehensive moves up.
        auto *judged = requireChild<QLabel>(notice, "Label9");
        QVERIFY(!judged->isVisible());
        QVERIFY(!requireChild<QLabel>(notice, "Label10")->isVisible());
        // Both hidden lines sit above it, so the comprehensive line takes the true/false line's
        // place.
        QCOMPARE(requireChild<QLabel>(notice, "Label14")->y(), judged->y());
        // The settings record keeps its plan.
        QCOMPARE(savedSettings().MN, (Counts{16, 10, 0, 0, 4}));
    }

    void noticeLinesMoveUpWithoutTrueFalse_data()
    {
        QTest::addColumn<bool>("withTrueFalse");
        QTest::newRow("with true/false") << true;
        QTest::newRow("without true/false") << false;
    }
    void noticeLinesMoveUpWithoutTrueFalse()
    {
        QFETCH(bool, withTrueFalse);
        // Removes every true/false question (tx=3) before the selection is opened, so the notice
        // is built on a bank without them.
        if (!withTrueFalse)
            exec("delete from zkcg14zhjcb where tx=3");
        QWidget *selection = openChapterSelection(*app);
        // Set after the selection opens but before "Command3", so the notice uses this plan
        // instead of the fixture's.
        state().PlanCount = {2, 1, 1, 1, 1};
        state().TypePoints = {1, 2, 1.5f, 10, 16};
        clickNamed(selection, "Command3");
        QWidget *notice = findScreen("Fmksxz");
        saveShot(notice, withTrueFalse ? "exam-notice-all-types" : "exam-notice-no-true-false");
        auto *label9 = requireChild<QLabel>(notice, "Label9");
        auto *label10 = requireChild<QLabel>(notice, "Label10");
        auto *label14 = requireChild<QLabel>(notice, "Label14");
        const int totalTop = requireChild<QLabel>(notice, "Label13")->y();
        QCOMPARE(label9->isVisible(), withTrueFalse);
        QVERIFY(label10->isVisible());
        if (withTrueFalse) {
            QCOMPARE(shownText(notice, "Label9"), QStringLiteral("判断选择共 1 题，每题 1.5 分，共 1.5 分"));
            QVERIFY(label9->y() < label10->y() && label10->y() < label14->y());
            // 2×1 + 1×2 + 1×1.5 + 1×10 + 1×16 = 31.5 points over 6 questions.
            QCOMPARE(shownText(notice, "Label13"), QStringLiteral("共 6 题，合计 31.5 分"));
        } else {
            // The calculation line moves up into the hidden true/false line's place.
            QCOMPARE(label10->y(), label9->y());
            // The true/false count of 1 is cut to 0 because the bank now holds none.
            QCOMPARE(state().PlanCount, (Counts{2, 1, 0, 1, 1}));
        }
        // The total line keeps its position whichever lines are hidden.
        QCOMPARE(requireChild<QLabel>(notice, "Label13")->y(), totalTop);
        QVERIFY(label14->y() < totalTop);
    }

    void settingsFormLaysItsBoxesOverTheBlanks()
    {
        QWidget *form = openSettings();
        QVERIFY(form);
        QVERIFY(!findScreen("Fmksxz"));
        saveShot(form, "exam-settings");
        QCOMPARE(form->windowTitle(), QStringLiteral("全真模拟考试设置"));
        auto *label1 = requireChild<QLabel>(form, "Label1");
        // Label1 holds two blanks: minutes in box 1, hand-in minutes in box 2.
        verifyOverBlanks(box(form, 1), label1, 0);
        verifyOverBlanks(box(form, 2), label1, 1);
        const std::array<QString, 5> rows = {"Label2", "Label3", "Label4", "Label5", "Label9"};
        const std::array<int, 5> counts = {3, 4, 5, 6, 11}, points = {7, 8, 9, 10, 12};
        // Row t pairs its label with a count box and a points box, e.g. t = 4 pairs Label9 with
        // boxes 11 and 12.
        for (int t = 0; t < 5; ++t) {
            verifyOverBlanks(box(form, counts[t]), requireChild<QLabel>(form, rows[t]), 0);
            verifyOverBlanks(box(form, points[t]), requireChild<QLabel>(form, rows[t]), 1);
        }
        // Filled from the session (plan already limited by the notice); 0.5 selects "0.5分".
        QCOMPARE(box(form, 1)->text(), QStringLiteral("150"));
        QCOMPARE(box(form, 2)->text(), QStringLiteral("30"));
        QCOMPARE(box(form, 3)->text(), QStringLiteral("2"));
        QCOMPARE(box(form, 11)->text(), QStringLiteral("1"));
        QCOMPARE(box(form, 12)->text(), QStringLiteral("16"));
        QVERIFY(requireChild<QRadioButton>(form, "Option1(2)")->isChecked());
        // The blanks stay as six spaces under the boxes; the total 2 is 2 questions at 1 point.
        QCOMPARE(shownText(form, "Label2"), QStringLiteral("单项选择共      题，每题      分，共 2 分"));
        QCOMPARE(shownText(form, "Label6"), QStringLiteral("共 4 题，合计 20 分"));
    }

    void withoutTrueFalseTheRowAndTheDeductionAreHidden()
    {
        exec("delete from zkcg14zhjcb where tx=3");
        QWidget *form = openSettings();
        saveShot(form, "exam-settings-no-true-false");
        auto *row3 = requireChild<QLabel>(form, "Label4");
        QVERIFY(!row3->isVisible());
        // With no true/false in the bank its count box, Label8 and the option Option1(1) are
        // hidden too.
        QVERIFY(!box(form, 5)->isVisible());
        QVERIFY(!requireChild<QLabel>(form, "Label8")->isVisible());
        QVERIFY(!requireChild<QRadioButton>(form, "Option1(1)")->isVisible());
        auto *row4 = requireChild<QLabel>(form, "Label5");
        // The calculation row and its count box 6 move up to the hidden row's y, and the
        // comprehensive row stays below.
        QCOMPARE(row4->y(), row3->y());
        QCOMPARE(box(form, 6)->y(), row3->y());
        QVERIFY(requireChild<QLabel>(form, "Label9")->y() > row4->y());
    }

    void keysCountLimitAndSummary()
    {
        QWidget *form = openSettings();
        box(form, 1)->clear();
        type(form, 1, "a9.0");
        // Letters and the decimal point are refused in the minutes box, so only 9 and 0 remain.
        QCOMPARE(box(form, 1)->text(), QStringLiteral("90"));
        box(form, 3)->clear();
        type(form, 3, "x1");
        QCOMPARE(box(form, 3)->text(), QStringLiteral("1"));
        // More than the bank offers turns into what it offers, at once.
        box(form, 5)->clear();
        type(form, 5, "8");
        // The bank holds one true/false question, so 8 becomes 1 as it is typed and the row total
        // is 1×1.
        QCOMPARE(box(form, 5)->text(), QStringLiteral("1"));
        QCOMPARE(shownText(form, "Label4"), QStringLiteral("判断选择共      题，每题      分，共 1 分"));
        // A second decimal point beeps and is not entered.
        box(form, 7)->clear();
        type(form, 7, "1.5");
        // The first decimal point is accepted without a beep.
        QCOMPARE(beeps, 0);
        type(form, 7, ".");
        QCOMPARE(beeps, 1);
        QCOMPARE(box(form, 7)->text(), QStringLiteral("1.5"));
        // The single count was set to 1 above, so the row total is 1 × 1.5.
        QCOMPARE(shownText(form, "Label2"), QStringLiteral("单项选择共      题，每题      分，共 1.5 分"));
        // The comprehensive count refuses letters, as the other count boxes do.
        box(form, 11)->clear();
        type(form, 11, "x");
        QCOMPARE(box(form, 11)->text(), QString());
        // The sum now comes from the edited boxes: 1×1.5 + 1×2 + 1×1 = 4.5 over 3 questions; the
        // calculation count is 0 from the limited plan.
        QCOMPARE(shownText(form, "Label6"), QStringLiteral("共 3 题，合计 4.5 分"));
    }

    void presetsAndSave()
    {
        QWidget *form = openSettings();
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(form, "Command4"); // 默认2
        QCOMPARE(message, QStringLiteral("已恢复成默认2，保存后更新！"));
        QCOMPARE(box(form, 1)->text(), QStringLiteral("90"));
        QCOMPARE(box(form, 3)->text(), QStringLiteral("2")); // 40, limited to the bank
        QCOMPARE(box(form, 4)->text(), QStringLiteral("1"));
        QVERIFY(requireChild<QRadioButton>(form, "Option1(0)")->isChecked());
        // A preset only fills the boxes; the record keeps the fixture's 150 until "Command1".
        QCOMPARE(savedSettings().Tt, 150); // nothing saved yet

        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(form, "Command1");
        QCOMPARE(message, QStringLiteral("已保存修改并更新参数！"));
        const SettingsRecord saved = savedSettings();
        QCOMPARE(saved.Tt, 90);
        QCOMPARE(saved.Tj, 0);
        QCOMPARE(saved.MN, (Counts{2, 1, 0, 0, 0}));
        QCOMPARE(saved.DF, (std::array<float, 5>{1, 1, 1, 0, 0}));
        QCOMPARE(saved.QF, 0.0f);
        // Saving updates the session's minutes at once, not only the record.
        QCOMPARE(state().ExamMinutes, 90);
        QVERIFY(findScreen("FmKsst")); // the form stays

        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(form, "Command3"); // 默认1
        QCOMPARE(message, QStringLiteral("已恢复成默认1，保存后更新！"));
        // The fixture plan limited to the bank again: 2×1 + 1×2 + 1×16 = 20.
        QCOMPARE(shownText(form, "Label6"), QStringLiteral("共 4 题，合计 20 分")); // 2 + 1 + 1 comprehensive
    }

    // Pasting goes past the key filters; the save refuses what is not plainly a number in range.
    // (The comprehensive count's box holds digits only, pasted or typed: its own test has it.)
    void pastedValuesAreRefusedOnSaving_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("pasted");
        QTest::newRow("negative count") << 3 << "-8";
        QTest::newRow("negative minutes") << 1 << "-5";
        QTest::newRow("negative points") << 7 << "-2";
        QTest::newRow("letters") << 3 << "abc";
        QTest::newRow("hex") << 4 << "0x1";
        QTest::newRow("point alone") << 2 << ".";
        QTest::newRow("exponent") << 1 << "1e9";
        QTest::newRow("fraction of a question") << 3 << "1.6";
    }
    void pastedValuesAreRefusedOnSaving()
    {
        QFETCH(int, box);
        QFETCH(QString, pasted);
        QWidget *form = openSettings();
        const SettingsRecord before = savedSettings();
        const Counts planBefore = state().PlanCount;
        // this-> is needed because the fetched int named box hides the member function.
        QLineEdit *b = this->box(form, box);
        QGuiApplication::clipboard()->setText(pasted);
        b->selectAll();
        b->paste(); // as the box's context menu pastes
        QCOMPARE(b->text(), pasted);
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(form, "Command1");
        QVERIFY2(message.contains(QStringLiteral("请重新调整")), qPrintable(message));
        // A refused save leaves the record, the session plan and the session minutes as they were.
        QCOMPARE(savedSettings(), before);
        QCOMPARE(state().PlanCount, planBefore);
        QCOMPARE(state().ExamMinutes, before.Tt);
    }

    void savingChecksTheTimes()
    {
        QWidget *form = openSettings();
        box(form, 1)->setText("20");
        box(form, 2)->setText("21");
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(form, "Command1");
        // A hand-in time of 21 minutes after the start of a 20-minute exam is refused.
        QCOMPARE(message, QStringLiteral("考试时间设置不正确，请重新调整！"));
        QCOMPARE(savedSettings().Tt, 150);
        // Neither the record nor the session takes the refused minutes.
        QCOMPARE(state().ExamMinutes, 150);
        // A long exam keeps its minutes.
        box(form, 1)->setText("999");
        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(form, "Command1");
        QCOMPARE(message, QStringLiteral("已保存修改并更新参数！"));
        QCOMPARE(savedSettings().Tt, 999);
        // Untouched options keep the deduction.
        QCOMPARE(savedSettings().QF, 0.5f);
    }

    void backOpensTheNoticeAnewWithTheSavedValues()
    {
        QWidget *form = openSettings();
        box(form, 2)->setText("45");
        answerNextMessageBox(QMessageBox::Ok);
        clickNamed(form, "Command1");
        // Changed after the save, so "Command2" discards it.
        box(form, 1)->setText("100"); // not saved: lost on "返回"
        clickNamed(form, "Command2");
        QVERIFY(!findScreen("FmKsst"));
        QWidget *notice = findScreen("Fmksxz");
        QVERIFY(notice);
        // The notice is built anew from the saved record: the minutes stay 150 and the hand-in
        // time shows the saved 45.
        QCOMPARE(shownText(notice, "Label6"), QStringLiteral("考试时间为 150 分钟，开考 45 分钟后可以交卷"));
    }

    void startingDrawsThePaperOntoTheTestBoard()
    {
        QWidget *notice = openNotice();
        clickNamed(notice, "Command2");
        QVERIFY(!findScreen("Fmksxz"));
        QWidget *board = findScreen("Formcsdt");
        QVERIFY(board);
        saveShot(board, "mock-paper");
        QCOMPARE(state().SessionTitle, QStringLiteral("财管习题1全真模拟"));
        // The plan limited to the bank gives 4 questions.
        QCOMPARE(state().TotalPlanned, 4);
        QCOMPARE(state().Questions.count(), 4);
        QVERIFY(board->windowTitle().contains(QStringLiteral("财管习题1全真模拟")));
        DbConnection bank(program->folder.dataPath("test.dat"));
        // havesel marks the drawn rows: two of tx=1, one of tx=6, four in all.
        QCOMPARE(bank.scalar("select count(*) from zkcg14zhjcb where havesel=1 and tx=1").toInt(), 2);
        QCOMPARE(bank.scalar("select count(*) from zkcg14zhjcb where havesel=1 and tx=6").toInt(), 1);
        QCOMPARE(bank.scalar("select count(*) from zkcg14zhjcb where havesel=1").toInt(), 4);
    }

    void startingWithAnEmptyPlanStaysOnTheNotice()
    {
        QWidget *selection = openChapterSelection(*app);
        // Set before the notice is opened, so the notice holds an empty plan.
        state().PlanCount = {0, 0, 0, 0, 0};
        clickNamed(selection, "Command3");
        QWidget *notice = findScreen("Fmksxz");
        QString message;
        answerNextMessageBox(QMessageBox::Ok, &message);
        clickNamed(notice, "Command2");
        QCOMPARE(message, QStringLiteral("题目数量不能为零！"));
        QVERIFY(findScreen("Fmksxz"));
        // The title lacks the "全真模拟" suffix added when a paper is drawn, as in
        // startingDrawsThePaperOntoTheTestBoard.
        QCOMPARE(state().SessionTitle, QStringLiteral("财管习题1"));
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(ExamScreensTest)
#include "tst_examscreens.moc"
