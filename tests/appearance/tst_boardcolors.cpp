/*
 * Checks that each answering board paints its named parts from the stored colour scheme. Each row
 * names a board: the plain practice board, the picture practice board, or the chapter test. The
 * test saves a scheme with eleven distinct colours, opens that board, and builds lists of widget
 * names with the colour each should show, as a background or as text. Practice boards add one tick
 * box, two prompt labels and Label10. The scheme is saved before the board is opened, so the board
 * is built under it.
 */
#include "appearance/ColorSchemes.h"
#include "appearance/Colors.h"
#include "navigation/Application.h"
#include "support/GuiTestBase.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// Eleven colours no two alike, so that a part painted in another role's colour shows.
ColorScheme distinctScheme()
{
    // Each field is a 0x00BBGGRR value. For example, bgrToColor(0x00102030) gives red 0x30, green
    // 0x20 and blue 0x10. So the eleven roles map to eleven different QColors, and a part drawn in
    // the wrong role's colour fails its comparison.
    ColorScheme c;
    c.TBcolor = 0x00102030;
    c.DDcolor = 0x00203040;
    c.DCcolor = 0x00304050;
    c.YXcolor = 0x00405060;
    c.TMcolor = 0x00506070;
    c.FMcolor = 0x00607080;
    c.ColorTz = 0x00708090;
    c.ColorXz = 0x008090A0;
    c.ColorJz = 0x0090A0B0;
    c.ColorDz = 0x00A0B0C0;
    c.ColorSz = 0x00B0C0D0;
    return c;
}

// A scrolling label's text is drawn by the label inside it.
QColor textColor(QWidget *w)
{
    if (qobject_cast<QAbstractScrollArea *>(w))
        w = requireChild<QLabel>(w, QString());
    // WindowText is the palette role a QLabel draws its text in.
    return w->palette().color(QPalette::WindowText);
}

QColor background(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

} // namespace

class BoardColorsTest : public GuiTestBase {
    Q_OBJECT

    QWidget *openBoard(const QString &board)
    {
        // The name is the board screen's object name. The first two open practice chapters 1 and
        // 2; any other name goes through chapter selection to the chapter test.
        if (board == u"Formlxty")
            return openPracticeBoard(app(), 1);
        if (board == u"Formlxdt")
            return openPracticeBoard(app(), 2); // chapter 2 has case questions
        // Picks the second entry of the Option2 group before Command1. The screen is then found by
        // its object name, and the caller checks that name against the row.
        QWidget *s = openChapterSelection(app());
        clickNamed(s, "Option2(1)");
        clickNamed(s, "Command1"); // 章节测试
        return findScreen("Formcsdt");
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    // Every part of every board in its role's colour, as the boards' colour table has it.
    void everyPartTakesItsRole_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("practice");
        QTest::newRow("practice") << "Formlxty" << true;
        QTest::newRow("practice with pictures") << "Formlxdt" << true;
        QTest::newRow("test") << "Formcsdt" << false;
    }
    void everyPartTakesItsRole()
    {
        QFETCH(QString, board);
        QFETCH(bool, practice);
        // SaveColorScheme returns an empty optional on success, hence the negation.
        const ColorScheme c = distinctScheme();
        QVERIFY(!SaveColorScheme(state(), c));
        QWidget *b = openBoard(board);
        QVERIFY(b);
        QCOMPARE(b->objectName(), board);

        // These tick boxes and prompt labels are on all three boards. Only practice boards have
        // Check5, Label9, Label13 and Label10.
        QStringList boxes{"Check2", "Check3", "Check4", "Check6"};
        QStringList prompts{"Label5", "Label6"};
        if (practice) {
            boxes << "Check5";
            prompts << "Label9"
                    << "Label13";
        }
        // Label2 is in both lists: its background must be TMcolor and its text ColorTz. One widget
        // can be checked for two roles.
        QList<std::pair<QString, QColor>> backgrounds{{"Label8", bgrToColor(c.TMcolor)},
                                                      {"Label2", bgrToColor(c.TMcolor)}};
        QList<std::pair<QString, QColor>> texts{{"Label2", bgrToColor(c.ColorTz)}, {"Label4", bgrToColor(c.ColorJz)}};
        for (const QString &box : boxes) {
            backgrounds.append({box, bgrToColor(c.FMcolor)});
            texts.append({box, bgrToColor(c.ColorDz)});
        }
        // Each board has five options, indexed 0 to 4. Their tick and radio boxes take FMcolor as
        // background, and their labels Label3(i) take ColorXz as text.
        for (int i = 0; i < 5; ++i) {
            backgrounds.append({QStringLiteral("Check1(%1)").arg(i), bgrToColor(c.FMcolor)});
            backgrounds.append({QStringLiteral("Option1(%1)").arg(i), bgrToColor(c.FMcolor)});
            texts.append({QStringLiteral("Label3(%1)").arg(i), bgrToColor(c.ColorXz)});
        }
        for (const QString &prompt : prompts)
            texts.append({prompt, bgrToColor(c.ColorDz)});
        if (practice)
            texts.append({"Label10", bgrToColor(c.ColorSz)});

        // The board's own window background must be FMcolor. Each QVERIFY2 message names the
        // widget and the role, so a failure points at the part.
        QCOMPARE(background(b), bgrToColor(c.FMcolor));
        for (const auto &[name, color] : backgrounds)
            QVERIFY2(background(w(b, name)) == color, qPrintable(name + QStringLiteral(" background")));
        for (const auto &[name, color] : texts)
            QVERIFY2(textColor(w(b, name)) == color, qPrintable(name + QStringLiteral(" text")));
    }
};

QTEST_MAIN(BoardColorsTest)
#include "tst_boardcolors.moc"
