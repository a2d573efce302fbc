// Every screen on the shipped bank, as a user meets it: the boards at each window size and at
// 12 pt and the largest size of their size box. Each view is saved as a picture (TIKU_SHOTS_DIR)
// and must be free of layout faults.

#include "navigation/Application.h"
#include "platform/Database.h"
#include "support/GuiTestBase.h"
#include "support/LayoutFaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// A question text on its panel, a delay box in its caption, the picture pane over the title behind
// it, the see-through verdict marks over the question or the answer rows.
const IntendedOverlaps kBoardOverlaps = {
    {"Label8", "Label2"},      {"Check2", "Combo1"},      {"Check3", "Combo2"},  {"WebBrowser1", "Label14"},
    {"Label11", "Label8"},     {"Label11", "Label2"},     {"Label12", "Label8"}, {"Label12", "Label2"},
    {"Label11", "OptionRows"}, {"Label12", "OptionRows"},
};

// The number boxes stand in the blanks of the settings' sentences.
const IntendedOverlaps kSettingsOverlaps = {
    {"Label1", "Text1"}, {"Label1", "Text2"},  {"Label2", "Text3"},  {"Label2", "Text7"},
    {"Label3", "Text4"}, {"Label3", "Text8"},  {"Label4", "Text5"},  {"Label4", "Text9"},
    {"Label5", "Text6"}, {"Label5", "Text10"}, {"Label9", "Text11"}, {"Label9", "Text12"},
};

// Five options of two to three lines each at the largest size.
const QString kLongOption = QStringLiteral("企业在资产负债表日后至财务报告批准报出日之间发生的调整事项，应当调整报告年"
                                           "度的财务报表，并在附注中披露其性质和对财务状况的影响");

} // namespace

class ScreenTourTest : public GuiTestBase {
    Q_OBJECT

public:
    ScreenTourTest() : GuiTestBase(QStringLiteral(TIKU_SHIPPED_BANK)) {}

private:
    QStringList faults_;
    ManualClock clock_;

    // Saves `window` as it stands and notes its layout faults under `name`.
    void look(QWidget *window, const QString &name, const IntendedOverlaps &intended = {})
    {
        if (!window)
            failLoudly(QStringLiteral("no window to look at for %1").arg(name));
        settle();
        saveShot(window, name);
        for (const QString &fault : layoutFaults(window, intended))
            faults_ << name + QStringLiteral(": ") + fault;
    }

    // The texts a chart shows: title, axis titles and labels.
    static QStringList chartTexts(QWidget *window, const QString &chart)
    {
        QStringList texts;
        for (QGraphicsItem *item : requireChild<QGraphicsView>(window, chart)->scene()->items())
            if (auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item))
                texts << text->toPlainText();
        return texts;
    }

    static void pickFontSize(QWidget *board, int index)
    {
        auto *sizes = requireChild<QComboBox>(board, "Combo3");
        sizes->setCurrentIndex(index);
        emit sizes->activated(index);
    }

    // The board at its opening and least sizes, at 1024×768, 1280×800, 1920×1080 and maximised,
    // at the smallest size offered, 12 pt and the largest; it is left at its opening size and 12 pt.
    void lookAtEverySize(QWidget *board, const QString &name)
    {
        const QSize opening = board->size();
        auto *sizes = requireChild<QComboBox>(board, "Combo3");
        for (const int font : {0, sizes->findText("12"), sizes->count() - 1}) {
            pickFontSize(board, font);
            const QString pt = sizes->itemText(font) + QStringLiteral("pt");
            QList<QSize> windowSizes{opening, QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)};
            if (board->minimumSize() != opening)
                windowSizes.insert(1, board->minimumSize());
            for (const QSize size : windowSizes) {
                board->resize(size);
                look(board, QStringLiteral("%1-%2x%3-%4").arg(name).arg(size.width()).arg(size.height()).arg(pt),
                     kBoardOverlaps);
            }
            // A screen smaller than the board's least size cannot show it maximised.
            const QSize frame = board->frameGeometry().size() - board->size();
            const QRect screen = board->screen()->availableGeometry();
            if (board->minimumSize().boundedTo(screen.size() - frame) == board->minimumSize()) {
                board->showMaximized();
                settle();
                if (board->frameGeometry() == screen)
                    look(board, QStringLiteral("%1-maximised-%2").arg(name, pt), kBoardOverlaps);
                else // a display without a window manager
                    qInfo("%s: the window system did not maximise the board", qPrintable(name));
            }
            board->showNormal();
            board->resize(opening);
        }
        pickFontSize(board, sizes->findText("12"));
        settle();
    }

    // Moves on with "下一题" until the header line starts with `type` or names question `id`.
    static void goToType(QWidget *board, const QString &type) { goTo(board, QRegularExpression("^" + type)); }
    static void goToQuestion(QWidget *board, int id)
    {
        goTo(board, QRegularExpression(QStringLiteral("试题号%1，").arg(id)));
    }
    static void goTo(QWidget *board, const QRegularExpression &header)
    {
        for (int i = 0; i < 200 && !text(board, "Label6").contains(header); ++i)
            clickNamed(board, "Command2");
        if (!text(board, "Label6").contains(header))
            failLoudly(QStringLiteral("no question on the board matches %1").arg(header.pattern()));
    }

    // The chapter selection with chapter `chapter` and the types numbered in `untick` (1–5) unticked.
    QWidget *selectChapter(int chapter, QList<int> untick = {})
    {
        QWidget *s = openChapterSelection(app());
        clickNamed(s, QStringLiteral("Option2(%1)").arg(chapter));
        for (int t : untick)
            clickNamed(s, QStringLiteral("Check%1").arg(t));
        return s;
    }

    // The rows of `area` of `image` holding ink: pixels far from the colour at its top-left corner.
    // Only the first run of such rows: the first line of a text, or a box's frame to its bottom.
    static std::pair<int, int> firstInkRows(const QImage &image, const QRect &area)
    {
        const QColor ground = image.pixelColor(area.topLeft());
        auto far = [&](const QColor &c) {
            return std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green())
                       + std::abs(c.blue() - ground.blue())
                   > 150;
        };
        int first = -1, last = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            bool ink = false;
            for (int x = area.left(); x <= area.right() && !ink; ++x)
                ink = far(image.pixelColor(x, y));
            if (ink && first < 0)
                first = y;
            if (ink)
                last = y;
            else if (first >= 0)
                break;
        }
        if (first < 0)
            failLoudly(QStringLiteral("no ink in %1,%2 %3x%4")
                           .arg(area.x())
                           .arg(area.y())
                           .arg(area.width())
                           .arg(area.height()));
        return {first, last};
    }

    void verifyNoFaults()
    {
        for (const QString &fault : faults_)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults_.isEmpty(), qPrintable(QStringLiteral("%1 layout faults").arg(faults_.size())));
    }

private slots:
    void initTestCase() { InstallChineseLocale(); }
    void init()
    {
        GuiTestBase::init();
        faults_.clear();
    }

    void menusAndForms()
    {
        {
            DbConnection scores(folder().dataPath("score.dat"));
            for (int i = 0; i < 12; ++i)
                scores.execute("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                               "values(?,?,'财管习题1','第二章 财务报表分析和财务预测',?,0,62,60,'0时25分3秒')",
                               {i % 3 ? QStringLiteral("章节练习") : QStringLiteral("全真模拟"),
                                QStringLiteral("2024-05-%1 09:30:00").arg(i + 1, 2, 10, QLatin1Char('0')), 40 + 4 * i});
        }
        QVERIFY(app().start());
        look(findScreen("Welcome"), "welcome");
        fireTimer(findScreen("Welcome"), "Timer1");
        QWidget *menu = findScreen("Mainbd");
        look(menu, "main-menu");

        clickNamed(menu, "Command3");
        QWidget *history = findScreen("Form1");
        look(history, "score-history");
        clickNamed(history, "Command3");
        QWidget *trend = findScreen("FormTrend");
        auto *tabs = requireChild<QTabWidget>(trend, "TabTrend");
        for (const QSize size : {trend->size(), QSize(1024, 768), QSize(1920, 1080)}) {
            trend->resize(size);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                look(trend, QStringLiteral("score-trend-%1-%2x%3").arg(tab).arg(size.width()).arg(size.height()));
            }
            // Every chapter's caption whole beside its bar.
            const QStringList captions =
                chartTexts(trend, "ChartMastery").filter(QRegularExpression("^第.+章 .+（\\d+/\\d+，\\d+%）$"));
            QCOMPARE(captions.size(), 20);
            QVERIFY(captions.contains(QStringLiteral("第十一章 股利分配、股票分割与股票回购（0/59，0%）")));
        }
        clickNamed(history, "Command2");

        clickNamed(menu, "Command1");
        QWidget *selection = findScreen("Selfzcs");
        look(selection, "chapter-selection");
        clickNamed(selection, "Option2(11)");
        clickNamed(selection, "Option1(3)");
        look(selection, "chapter-selection-chapter11");

        clickNamed(selection, "Command3");
        QWidget *notice = findScreen("Fmksxz");
        look(notice, "exam-notice");
        clickNamed(notice, "Command1");
        QWidget *settings = findScreen("FmKsst");
        look(settings, "exam-settings", kSettingsOverlaps);
        clickNamed(settings, "Command2");
        clickNamed(findScreen("Fmksxz"), "Command2");
        QWidget *mock = findScreen("Formcsdt");
        look(mock, "mock-exam", kBoardOverlaps);
        verifyNoFaults();
    }

    void practiceBoard()
    {
        clickNamed(selectChapter(1, {4, 5}), "Command2");
        QWidget *b = findScreen("Formlxty");
        QVERIFY(b);
        goToType(b, QStringLiteral("单项选择"));
        clickNamed(b, "Label3(1)");
        lookAtEverySize(b, "practice-single");
        goToType(b, QStringLiteral("多项选择"));
        clickNamed(b, "Label3(0)");
        clickNamed(b, "Label3(2)");
        clickNamed(b, "Command3");
        lookAtEverySize(b, "practice-multiple");
        goToType(b, QStringLiteral("判断题"));
        clickNamed(b, "Label3(0)");
        lookAtEverySize(b, "practice-truefalse");

        clickNamed(b, "Label9");
        look(findScreen("FormUp"), "question-editor");
        clickNamed(findScreen("FormUp"), "Command9");
        clickNamed(b, "Label13");
        look(findScreen("Form2"), "color-editor");
        clickNamed(findScreen("Form2"), "Command3");
        verifyNoFaults();
    }

    void pictureBoard()
    {
        clickNamed(selectChapter(2), "Command2");
        QWidget *b = findScreen("Formlxdt");
        QVERIFY(b);
        goToType(b, QStringLiteral("单项选择"));
        lookAtEverySize(b, "picture-single");
        goToType(b, QStringLiteral("计算题"));
        clickNamed(b, "Label3(0)");
        lookAtEverySize(b, "picture-calculation");
        goToType(b, QStringLiteral("综合题"));
        lookAtEverySize(b, "picture-comprehensive");

        clickNamed(b, "Label9");
        look(findScreen("FormUp"), "question-editor-calculation");
        clickNamed(findScreen("FormUp"), "Command9");
        verifyNoFaults();
    }

    void testBoardAndResult()
    {
        QWidget *selection = selectChapter(2);
        state().Clock = &clock_;
        clickNamed(selection, "Command1");
        QWidget *b = findScreen("Formcsdt");
        QVERIFY(b);
        lookAtEverySize(b, "test-single");
        goToType(b, QStringLiteral("多项选择"));
        clickNamed(b, "Label3(1)");
        lookAtEverySize(b, "test-multiple");
        goToType(b, QStringLiteral("计算题"));
        lookAtEverySize(b, "test-calculation");

        clock_.advance(1000);
        fireTimer(b, "Timer1");
        answerNextMessageBox(QMessageBox::Ok);
        pressCloseBox(b);
        QWidget *result = findScreen("Form4");
        look(result, "result");
        auto *list = requireChild<QListWidget>(result, "List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        b = findScreen("Formcsdt");
        clickNamed(b, "Check3");
        lookAtEverySize(b, "test-review");
        verifyNoFaults();
    }

    // The close box of the notice and of the settings leads back the way the user came; the
    // selection keeps its choices.
    void closeBoxesLeadBack()
    {
        QWidget *selection = selectChapter(3);
        clickNamed(selection, "Option1(2)"); // never answered: all of the chapter
        const QString counts = text(selection, "Label1");
        clickNamed(selection, "Command3");
        QWidget *notice = findScreen("Fmksxz");
        QVERIFY(notice);
        pressCloseBox(notice);
        QCOMPARE(findScreen("Selfzcs"), selection);
        QVERIFY(!findScreen("Fmksxz"));
        QCOMPARE(text(selection, "Label1"), counts);
        QCOMPARE(state().ChapterLabel, QStringLiteral("第三章 价值评估基础"));

        clickNamed(selection, "Command3");
        clickNamed(findScreen("Fmksxz"), "Command1");
        QWidget *settings = findScreen("FmKsst");
        QVERIFY(settings);
        pressCloseBox(settings);
        QVERIFY(!findScreen("FmKsst"));
        notice = findScreen("Fmksxz");
        QVERIFY(notice);
        pressCloseBox(notice);
        QCOMPARE(findScreen("Selfzcs"), selection);

        // Esc goes the same way back.
        clickNamed(selection, "Command3");
        clickNamed(findScreen("Fmksxz"), "Command1");
        QTest::keyClick(findScreen("FmKsst"), Qt::Key_Escape);
        QTest::keyClick(findScreen("Fmksxz"), Qt::Key_Escape);
        QCOMPARE(findScreen("Selfzcs"), selection);
        QVERIFY(!findScreen("Fmksxz"));

        // Back at the selection, a chapter test takes the chapter still chosen.
        clickNamed(selection, "Command1");
        QWidget *b = findScreen("Formcsdt");
        QVERIFY(b);
        QVERIFY(b->windowTitle().contains(QStringLiteral("第三章")));
    }

    // What the mouse does on the chapter selection, the keyboard does: ↓ chooses and shows the
    // chapter, Tab reaches the command labels and Enter presses them, Esc goes back.
    void keyboardPaths()
    {
        QWidget *selection = openChapterSelection(app());
        auto *list = requireChild<QScrollArea>(selection, "ChapterList");
        w(selection, "Option2(0)")->setFocus();
        for (int i = 0; i < 15; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        settle();
        QWidget *chosen = w(selection, "Option2(15)");
        QVERIFY(qobject_cast<QRadioButton *>(chosen)->isChecked());
        const QRect row(chosen->parentWidget()->mapTo(list->viewport(), QPoint(0, 0)), chosen->parentWidget()->size());
        QVERIFY2(list->viewport()->rect().contains(row),
                 qPrintable(QStringLiteral("row at %1,%2").arg(row.x()).arg(row.y())));
        look(selection, "chapter-selection-keyboard");

        QStringList reached;
        for (int i = 0; i < 80 && QApplication::focusWidget(); ++i) {
            reached << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (const char *name : {"Label7", "Label3", "Label2", "Image1"})
            QVERIFY2(reached.contains(name), name);

        QString told;
        answerNextMessageBox(QMessageBox::Ok, &told);
        w(selection, "Label3")->setFocus();
        QTest::keyClick(w(selection, "Label3"), Qt::Key_Return);
        QVERIFY(told.startsWith(QStringLiteral("所选题库标记的总题数")));

        selection->activateWindow(); // the message box had the keyboard
        settle();
        QTest::keyClick(selection, Qt::Key_Escape);
        QVERIFY(findScreen("Mainbd"));
        QVERIFY(!findScreen("Selfzcs"));
    }

    // Five long options take their room at every size: on the two practice boards and on the test board.
    void fiveLongOptions()
    {
        execBank("update zkcg14zhjcb set A=?, B=?, C=?, D=?, E=? where id=416",
                 {kLongOption, kLongOption, kLongOption, kLongOption, kLongOption});
        const struct {
            QList<int> untick;
            const char *launch, *board, *name;
        } boards[] = {{{4, 5}, "Command2", "Formlxty", "long-practice"},
                      {{}, "Command2", "Formlxdt", "long-picture"},
                      {{}, "Command1", "Formcsdt", "long-test"}};
        for (const auto &board : boards) {
            clickNamed(selectChapter(4, board.untick), board.launch);
            QWidget *b = findScreen(board.board);
            QVERIFY(b);
            goToQuestion(b, 416);
            clickNamed(b, "Label3(3)");
            lookAtEverySize(b, board.name);
            closeAllWindows();
        }
        verifyNoFaults();
    }

    // At every font size the boxes of a multiple choice stand level with the first line of their
    // option: the middle of the box within a pixel and a half of (glyphs differ) the middle of the line's characters.
    void optionBoxesStandLevelWithTheirText()
    {
        clickNamed(selectChapter(1, {1, 3, 4, 5}), "Command2");
        QWidget *b = findScreen("Formlxty");
        QVERIFY(b);
        auto *sizes = requireChild<QComboBox>(b, "Combo3");
        QStringList apart;
        for (int font = 0; font < sizes->count(); ++font) {
            pickFontSize(b, font);
            settle();
            const QImage shot = b->grab().toImage();
            for (int i = 0; i < 4; ++i) {
                auto *box = requireChild<QCheckBox>(b, QStringLiteral("Check1(%1)").arg(i));
                QWidget *text = w(b, QStringLiteral("Label3(%1)").arg(i));
                const QRect boxArea(box->mapTo(b, QPoint(0, 0)), box->size());
                // Three characters after the option's letter and its comma.
                auto *option = qobject_cast<QLabel *>(text);
                const QFontMetrics metrics(option->font());
                const int from = option->contentsRect().left() + metrics.horizontalAdvance(option->text().left(2));
                const QRect textArea(text->mapTo(b, QPoint(from, 0)),
                                     QSize(metrics.horizontalAdvance(option->text().mid(2, 3)), text->height()));
                const auto [boxTop, boxBottom] = firstInkRows(shot, boxArea);
                const auto [inkTop, inkBottom] = firstInkRows(shot, textArea);
                if (std::abs((boxTop + boxBottom) - (inkTop + inkBottom)) > 3)
                    apart << QStringLiteral("%1 pt, option %2: box %3–%4, characters %5–%6")
                                 .arg(sizes->itemText(font))
                                 .arg(i)
                                 .arg(boxTop)
                                 .arg(boxBottom)
                                 .arg(inkTop)
                                 .arg(inkBottom);
            }
        }
        QVERIFY2(apart.isEmpty(), qPrintable(apart.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(ScreenTourTest)
#include "tst_screentour.moc"
