/*
 * Tests the colour scheme editor screen opened from a practice board. Its samples are painted from
 * the session's scheme. A click on a sample opens a colour dialog, and the pick repaints that
 * sample's targets without storing anything. The two built-in scheme buttons load those schemes.
 * Saving writes both the settings row and the session scheme, and returning shows the board again,
 * repainted only after a save. Helpers read regid and the settings row straight from score.dat to
 * compare stored state. Dialog and message-box handlers are registered before the click that opens
 * them.
 */
#include "boards/ColorSchemeEditor.h"
#include "appearance/ColorSchemes.h"
#include "appearance/Colors.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "store/SettingsRecord.h"
#include "support/GuiTestBase.h"

#include <QColorDialog>
#include <QLabel>
#include <QMessageBox>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {
QColor background(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}
QColor textColor(const QWidget *w)
{
    return w->palette().color(QPalette::WindowText);
}
// Every scripted dialog picks this colour, so a widget showing it was repainted by a pick.
const QColor kPicked(0x12, 0x34, 0x56);
} // namespace

class ColorSchemeEditorTest : public GuiTestBase {
    Q_OBJECT

    QueryResult regid() { return DbConnection(folder().dataPath("score.dat")).query("select * from regid"); }
    SettingsRecord settingsRow()
    {
        DbConnection conn(folder().dataPath("score.dat"));
        return ReadSettingsRecord(conn);
    }
    QWidget *practiseChapter(int chapter) { return openPracticeBoard(app(), chapter); }
    ColorSchemeEditor *openEditor(QWidget *board)
    {
        // Label13 on the practice board opens the editor, found by its object name Form2. The cast
        // yields null if that screen is not a ColorSchemeEditor.
        clickNamed(board, "Label13");
        return qobject_cast<ColorSchemeEditor *>(findScreen("Form2"));
    }
    // Picks kPicked in the next colour dialog, noting the colour it started on.
    void pickNext(QColor *startedOn = nullptr)
    {
        // The handler runs for the next modal widget and ignores anything that is not a
        // QColorDialog. It records the dialog's initial colour before overwriting it, then
        // accepts, so the triggering click returns with the pick applied.
        whenModalShown([startedOn](QWidget *d) {
            auto *dialog = qobject_cast<QColorDialog *>(d);
            if (!dialog)
                return;
            if (startedOn)
                *startedOn = dialog->currentColor();
            dialog->setCurrentColor(kPicked);
            dialog->accept();
        });
    }
    // A scheme unlike the fixture's, so that every change shows.
    void useDarkScheme() { QVERIFY(!SaveColorScheme(state(), DarkBuiltInScheme())); }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    void samplesArePaintedFromTheScheme()
    {
        QWidget *b = practiseChapter(1);
        ColorSchemeEditor *e = openEditor(b);
        QVERIFY(e);
        // Opening the editor hides the board. Chapter 1 opens the plain board, so UsePictureBoard
        // stays false.
        QVERIFY(!b->isVisible());
        QVERIFY(!state().UsePictureBoard);
        QCOMPARE(e->windowTitle(), QStringLiteral("自定义颜色"));
        const ColorScheme &c = state().ColorScheme;
        QCOMPARE(e->shownScheme(), c);
        QCOMPARE(background(e), bgrToColor(c.FMcolor));
        QCOMPARE(background(w(e, "Label7")), bgrToColor(c.TBcolor));
        QCOMPARE(background(w(e, "Label8")), bgrToColor(c.TMcolor));
        QCOMPARE(textColor(w(e, "Label5")), QColor(Qt::black)); // follows the question text only after a pick
        // "底色->" readable on the background it names, light or dark.
        QCOMPARE(textColor(w(e, "Label6")), QColor(bgrToColor(c.FMcolor).lightnessF() > 0.5 ? Qt::black : Qt::white));
        // Command1 loads the dark built-in scheme, whose background turns Label6's text white;
        // Command4 loads the light one and turns it black. Both follow the lightness-above-0.5
        // rule checked just before.
        clickNamed(e, "Command1"); // 默认1黑底
        QCOMPARE(textColor(w(e, "Label6")), QColor(Qt::white));
        clickNamed(e, "Command4"); // 默认2白底
        QCOMPARE(textColor(w(e, "Label6")), QColor(Qt::black));
        // The text samples are transparent over the editor's background, which stands for the board's.
        for (const char *name : {"Label6", "Label9", "Label11", "Label12"})
            QVERIFY(!w(e, name)->autoFillBackground());
        // These samples fill their own background, unlike the four text samples above, which show
        // the editor's background through them.
        for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label7", "Label8"})
            QVERIFY(w(e, name)->autoFillBackground());
        QCOMPARE(shownText(e, "Label1"), QStringLiteral("A、末选背景颜色"));
    }

    void aPickPaintsItsTargets_data()
    {
        // Each row gives three things: the clicked sample, the widgets whose background must
        // become kPicked, and those whose text must. An empty name stands for the editor window
        // itself.
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QStringList>("backgrounds");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("option background") << "Label1" << QStringList{"Label1", "Label7"} << QStringList{};
        QTest::newRow("selected background") << "Label4" << QStringList{"Label4"} << QStringList{};
        QTest::newRow("question background") << "Label5" << QStringList{"Label5", "Label8"} << QStringList{};
        QTest::newRow("option text") << "Label7" << QStringList{}
                                     << QStringList{"Label7", "Label1", "Label2", "Label3", "Label4"};
        QTest::newRow("question text") << "Label8" << QStringList{} << QStringList{"Label8", "Label5"};
        QTest::newRow("explanation") << "Label9" << QStringList{} << QStringList{"Label9"};
        QTest::newRow("prompts") << "Label11" << QStringList{} << QStringList{"Label11"};
        QTest::newRow("rate") << "Label12" << QStringList{} << QStringList{"Label12"};
        // A click on the background sample and a click on an empty spot of the editor both repaint
        // only the editor's own background.
        QTest::newRow("background sample") << "Label6" << QStringList{""} << QStringList{};
        QTest::newRow("free background") << "" << QStringList{""} << QStringList{};
    }
    void aPickPaintsItsTargets()
    {
        QFETCH(QString, sample);
        QFETCH(QStringList, backgrounds);
        QFETCH(QStringList, texts);
        ColorSchemeEditor *e = openEditor(practiseChapter(1));
        // Maps the empty name to the editor window and any other name to its child.
        const auto widget = [&](const QString &name) {
            return name.isEmpty() ? static_cast<QWidget *>(e) : w(e, name);
        };
        const ColorScheme savedBefore = state().ColorScheme;
        const QueryResult rowBefore = regid();
        // The dialog must open on the colour the first target currently shows. That is its
        // background if the row lists backgrounds, otherwise its text colour; for "option text" it
        // is Label7's text colour.
        const QColor startExpected =
            backgrounds.isEmpty() ? textColor(widget(texts.first())) : background(widget(backgrounds.first()));
        QColor startedOn;
        pickNext(&startedOn);
        if (sample.isEmpty())
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 5, e->height() / 2)); // a free spot
        else
            clickNamed(e, sample);
        settle();
        QCOMPARE(startedOn, startExpected);
        for (const QString &name : backgrounds)
            QCOMPARE(background(widget(name)), kPicked);
        for (const QString &name : texts)
            QCOMPARE(textColor(widget(name)), kPicked);
        // Nothing else moves, and nothing is stored.
        QCOMPARE(state().ColorScheme, savedBefore);
        // Equal regid rows before and after confirm that a pick alone writes nothing.
        QCOMPARE(regid().rows, rowBefore.rows);
    }

    void dialogStartsOnTheSampleAndCancelKeepsIt()
    {
        // Saving the dark scheme first makes the starting colour of each sample known.
        useDarkScheme();
        ColorSchemeEditor *e = openEditor(practiseChapter(1));
        QColor startedOn;
        // Unlike pickNext, this handler rejects, so the colour set inside the dialog must not
        // reach the sample.
        whenModalShown([&startedOn](QWidget *d) {
            auto *dialog = qobject_cast<QColorDialog *>(d);
            startedOn = dialog->currentColor();
            dialog->setCurrentColor(kPicked);
            dialog->reject();
        });
        // Label3's dialog starts on DCcolor; after the reject, Label3 still shows DCcolor rather
        // than kPicked.
        clickNamed(e, "Label3");
        QCOMPARE(startedOn, bgrToColor(DarkBuiltInScheme().DCcolor));
        QCOMPARE(background(w(e, "Label3")), bgrToColor(DarkBuiltInScheme().DCcolor));
        pickNext(&startedOn);
        // Label11's dialog starts on ColorDz, its scheme field.
        clickNamed(e, "Label11");
        QCOMPARE(startedOn, bgrToColor(DarkBuiltInScheme().ColorDz));
    }

    void builtInSchemes()
    {
        ColorSchemeEditor *e = openEditor(practiseChapter(1));
        pickNext();
        clickNamed(e, "Label7"); // option texts of every sample
        clickNamed(e, "Command1");
        // The dark scheme is shown whole even after the pick on Label7. The next two checks show
        // that Label5's text is repainted, while the option texts picked a moment before keep the
        // pick.
        QCOMPARE(e->shownScheme(), DarkBuiltInScheme());
        QCOMPARE(textColor(w(e, "Label5")), bgrToColor(DarkBuiltInScheme().ColorTz));
        QCOMPARE(textColor(w(e, "Label2")), kPicked); // the texts of A to D keep theirs
        saveShot(e, "colors-dark");
        clickNamed(e, "Command4");
        QCOMPARE(e->shownScheme(), LightBuiltInScheme());
        saveShot(e, "colors-light");
        // The editor is still open after both built-in buttons.
        QVERIFY(findScreen("Form2"));
    }

    void saveThenReturnRepaintsTheBoardAndLasts()
    {
        QWidget *b = practiseChapter(1);
        // Answering A wrong leaves Label3(0) on the wrong-answer colour. So after the save it must
        // show the new DCcolor, while unanswered Label3(1) shows TBcolor.
        clickNamed(b, "Label3(0)"); // wrong: option A on the wrong-answer colour
        ColorSchemeEditor *e = openEditor(b);
        clickNamed(e, "Command1");
        pickNext();
        clickNamed(e, "Label4");
        ColorScheme expected = DarkBuiltInScheme();
        // Only YXcolor differs from the dark scheme: it comes from the pick on Label4. colorToBgr
        // puts red in the low byte, so kPicked (0x12, 0x34, 0x56) becomes 0x00563412.
        expected.YXcolor = colorToBgr(kPicked);
        const QueryResult before = regid();
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command2");
        QCOMPARE(shown, QStringLiteral("颜色更改已保存！"));
        QCOMPARE(findScreen("Form2"), e); // stays open after saving
        QCOMPARE(state().ColorScheme, expected);
        QCOMPARE(settingsRow().colors, expected);
        // An unchanged row count shows the save updated the existing row rather than adding one.
        QCOMPARE(regid().rows.size(), before.rows.size());

        // Command3 closes the editor and shows the same board, already in the saved colours.
        clickNamed(e, "Command3");
        QVERIFY(!findScreen("Form2"));
        QCOMPARE(findScreen("Formlxty"), b);
        QCOMPARE(background(b), bgrToColor(expected.FMcolor));
        QCOMPARE(textColor(w(b, "Label6")), bgrToColor(expected.ColorDz));
        QCOMPARE(textColor(w(b, "Label10")), bgrToColor(expected.ColorSz));
        QCOMPARE(background(w(b, "Label3(0)")), bgrToColor(expected.DCcolor));
        QCOMPARE(background(w(b, "Label3(1)")), bgrToColor(expected.TBcolor));
        saveShot(b, "board-after-dark-scheme");

        // The main menu reads the settings row anew, as at a start: the next board has the new colours.
        answerNextMessageBox(QMessageBox::Yes);
        // Command4 on the board raises a question, answered Yes above, and leads to the main menu
        // Mainbd.
        clickNamed(b, "Command4");
        QVERIFY(findScreen("Mainbd"));
        // Selfzcs, Option2(1) and Command2 open a new practice board, which must be a different
        // widget from b.
        clickNamed(findScreen("Mainbd"), "Command1");
        QWidget *s = findScreen("Selfzcs");
        clickNamed(s, "Option2(1)");
        clickNamed(s, "Command2");
        QWidget *next = findScreen("Formlxty");
        QVERIFY(next && next != b);
        QCOMPARE(background(next), bgrToColor(expected.FMcolor));
        // Label3(0) on the new board is unanswered, so it shows TBcolor, not DCcolor.
        QCOMPARE(background(w(next, "Label3(0)")), bgrToColor(expected.TBcolor));
    }

    void returnWithoutSavingDropsTheChanges()
    {
        QWidget *b = practiseChapter(1);
        const ColorScheme before = state().ColorScheme;
        const QueryResult rowBefore = regid();
        const QColor boardBackground = background(b);
        ColorSchemeEditor *e = openEditor(b);
        clickNamed(e, "Command1");
        pickNext();
        // The dark scheme and the pick on Label2 are both dropped by Command3. The session scheme,
        // the regid rows and the board background all stay as before.
        clickNamed(e, "Label2");
        clickNamed(e, "Command3");
        QCOMPARE(findScreen("Formlxty"), b);
        QCOMPARE(state().ColorScheme, before);
        QCOMPARE(regid().rows, rowBefore.rows);
        QCOMPARE(background(b), boardBackground);
        // A new opening starts again from the scheme.
        e = openEditor(b);
        // A reopened editor starts from the unchanged scheme, not from the dropped edits.
        QCOMPARE(e->shownScheme(), before);
    }

    void returnsToThePictureBoard()
    {
        // Chapter 2 opens the picture board. After saving and returning, the editor hands back
        // Formlxdt and no plain board is created.
        QWidget *b = practiseChapter(2);
        ColorSchemeEditor *e = openEditor(b);
        QVERIFY(state().UsePictureBoard);
        QVERIFY(!b->isVisible());
        clickNamed(e, "Command1");
        answerNextMessageBox(QMessageBox::Ok);
        clickNamed(e, "Command2");
        clickNamed(e, "Command3");
        QCOMPARE(findScreen("Formlxdt"), b);
        QVERIFY(!findScreen("Formlxty"));
        QCOMPARE(background(b), bgrToColor(DarkBuiltInScheme().FMcolor));
    }

    void failedSaveIsReportedAndKeepsTheEditor()
    {
        QWidget *b = practiseChapter(1);
        const ColorScheme before = state().ColorScheme;
        const QueryResult rowBefore = regid();
        ColorSchemeEditor *e = openEditor(b);
        // A trigger that aborts every update of regid makes the save fail as a read-only file
        // would.
        DbConnection(folder().dataPath("score.dat"))
            .execute("create trigger refuse before update on regid begin select raise(abort, 'readonly'); end");
        clickNamed(e, "Command1");
        QString shown;
        answerNextMessageBox(QMessageBox::Ok, &shown);
        clickNamed(e, "Command2");
        // The message starts with the read-only text. The editor stays open, the session scheme
        // and regid rows are unchanged, and the unsaved samples remain.
        QVERIFY(shown.startsWith(QStringLiteral("颜色更改没有保存：数据文件是只读的")));
        QCOMPARE(findScreen("Form2"), e);
        QCOMPARE(state().ColorScheme, before);
        QCOMPARE(regid().rows, rowBefore.rows);
        QCOMPARE(e->shownScheme(), DarkBuiltInScheme()); // the samples are still there to save again
    }
};

QTEST_MAIN(ColorSchemeEditorTest)
#include "tst_colorschemeeditor.moc"
