/*
 * Tests the board that shows a question beside a picture. Picture bytes are split into read
 * pieces. ShowQuestionPicture writes the bytes to a file and shows a picture, a document or
 * nothing. The board's layout, verdict mark, copy refusal and return links are also covered. Each
 * test first edits the bank's question table through setPicture, then opens a chapter through the
 * selection screen and inspects named widgets. Vertical positions are compared through canvasY, so
 * they hold at any board height.
 */
#include "banks/ChosenBank.h"
#include "appearance/Colors.h"
#include "navigation/Application.h"
#include "platform/Database.h"
#include "platform/PicturePane.h"
#include "boards/VerdictMark.h"
#include "platform/ScrollingLabel.h"
#include "boards/QuestionPicture.h"
#include "store/BankOfThisBuild.h"
#include "session/Connections.h"
#include "support/GuiTestBase.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// Builds PNG bytes of one solid colour, so a test can store a picture of known size and later
// check the size the pane reports.
QByteArray png(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives empty bytes when the file cannot be opened, which the comparisons then see as a mismatch.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class PictureBoardTest : public GuiTestBase {
    Q_OBJECT

    void setPicture(int id, const QVariant &bytes) { execBank("update zkcg14zhjcb set pic=? where id=?", {bytes, id}); }
    // Picks the chapter's option on the selection screen and presses Command2. Returns the picture
    // board, or null when it did not open.
    QWidget *practiseChapter(int chapter)
    {
        QWidget *s = openChapterSelection(app());
        clickNamed(s, QString("Option2(%1)").arg(chapter));
        clickNamed(s, "Command2");
        return findScreen("Formlxdt");
    }
    // Scales a vertical position given against a height of 10408 units to pixels at the board's
    // current height. For example, 5000 units on an 832-pixel board gives qRound(399.69) = 400.
    int canvasY(QWidget *b, double units) { return qRound(units * b->height() / 10408.0); }

private slots:
    void initTestCase() { InstallChineseLocale(); }

    // Pieces are at most 1024 bytes, and the shorter remainder comes first. 3000 bytes give 952
    // and then two pieces of 1024, since 3000 - 2048 = 952. An exact multiple gives whole pieces
    // only, and 0 gives none.
    void picturePieces_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("3000 bytes") << qint64(3000) << QList<int>{952, 1024, 1024};
        QTest::newRow("2048 bytes") << qint64(2048) << QList<int>{1024, 1024};
        QTest::newRow("less than a piece") << qint64(10) << QList<int>{10};
        QTest::newRow("empty") << qint64(0) << QList<int>{};
    }
    void picturePieces()
    {
        QFETCH(qint64, size);
        QFETCH(QList<int>, pieces);
        QCOMPARE(PicturePieces(size), pieces);
    }

    void pictureFileHoldsTheColumnAndNullLeavesItAlone()
    {
        QByteArray bytes = png(30, 20, Qt::red);
        // The PNG is padded to 3000 bytes. The file must match the column byte for byte, padding
        // included, while the image still decodes at 30x20.
        bytes += QByteArray(3000 - bytes.size(), '\x07'); // trailing bytes are kept as they are
        setPicture(1, bytes);
        setPicture(2, png(50, 40, Qt::blue));
        // The session is filled by hand instead of through the menus: ProgramDir and Bank first,
        // then OpenBankDb, then a recordset ordered by id, so the rows come as ids 1, 2 and 3.
        SessionState &s = state();
        s.ProgramDir = folder().path();
        s.Bank = BankOfThisBuild();
        OpenBankDb(s);
        s.Questions.open(std::make_unique<Recordset>(*s.BankConn, s.Bank.table, " order by id"));
        PicturePane pane;
        pane.resize(400, 300);
        ShowQuestionPicture(s, pane);
        QVERIFY(!pane.isHidden());
        QCOMPARE(readFile(PictureFilePath(s)), bytes);
        QCOMPARE(pane.pictureSize(), QSize(30, 20));
        s.Questions.rows().moveNext();
        ShowQuestionPicture(s, pane);
        QCOMPARE(pane.pictureSize(), QSize(50, 40)); // same file name, its own picture
        s.Questions.rows().moveNext();               // id 3: no picture
        ShowQuestionPicture(s, pane);
        // A null picture hides the pane and leaves the file that id 2 wrote unchanged.
        QVERIFY(pane.isHidden());
        QCOMPARE(readFile(PictureFilePath(s)), png(50, 40, Qt::blue));
        CloseBankDb(s);
    }

    void unwritableFileStillShowsThePictureAndOddBytesShowNothing()
    {
        setPicture(1, png(30, 20, Qt::red));
        setPicture(2, QByteArray("\x01\x02 not a picture", 16));
        setPicture(3, QByteArray("<html><body><p>表格</p></body></html>"));
        SessionState &s = state();
        s.ProgramDir = folder().path();
        s.Bank = BankOfThisBuild();
        // A directory with a child stands at the file's path, so writing the file fails. The pane
        // must still show the picture from the bytes it was given.
        QDir().mkpath(PictureFilePath(s) + "/locked"); // a folder where the file should go
        OpenBankDb(s);
        s.Questions.open(std::make_unique<Recordset>(*s.BankConn, s.Bank.table, " order by id"));
        PicturePane pane;
        ShowQuestionPicture(s, pane);
        QCOMPARE(pane.content(), PicturePane::Content::Picture);
        s.Questions.rows().moveNext();
        ShowQuestionPicture(s, pane);
        // Bytes that are neither an image nor markup leave the pane empty. The HTML of id 3 shows
        // as a document.
        QCOMPARE(pane.content(), PicturePane::Content::Empty);
        s.Questions.rows().moveNext();
        ShowQuestionPicture(s, pane);
        QCOMPARE(pane.content(), PicturePane::Content::Document);
        CloseBankDb(s);
    }

    void caseQuestionsRunOnThePictureBoard()
    {
        QWidget *b = practiseChapter(2); // a true/false question without picture, then a calculation question
        QVERIFY(b);
        QVERIFY(!findScreen("Formlxty"));
        // The first question has no picture, so the pane is hidden and Label14 shows instead. The
        // option rows stand at their no-picture height.
        QCOMPARE(text(b, "Label6"), QStringLiteral("判断题 (试题号3，已做0次，做对0次)"));
        QVERIFY(!w(b, "WebBrowser1")->isVisible());
        QVERIFY(w(b, "Label14")->isVisible());
        QCOMPARE(text(b, "Label14"), QStringLiteral("测试工作室"));
        QCOMPARE(windowRect(w(b, "Label3(0)")).y(), canvasY(b, 4484.378));
        saveShot(b, "picture-board-no-picture");

        clickNamed(b, "Command2");
        QCOMPARE(text(b, "Label6"), QStringLiteral("计算题 (试题号4，已做0次，做对0次)"));
        QVERIFY(w(b, "WebBrowser1")->isVisible());
        // With a picture, the pane takes 5000 units of height, the option rows move down to
        // 5787.072 units, and Label6 sits between them.
        QCOMPARE(w(b, "WebBrowser1")->height(), canvasY(b, 5000));
        QCOMPARE(windowRect(w(b, "Label3(0)")).y(), canvasY(b, 5787.072));
        QCOMPARE(w(b, "Label6")->y(), canvasY(b, 5305.647));
        QCOMPARE(text(b, "Label3(0)"), QStringLiteral("A、会做"));
        QCOMPARE(text(b, "Label3(1)"), QStringLiteral("B、不会"));
        // A calculation question offers two fixed answers, so the third row and the confirm button
        // stay hidden.
        QVERIFY(!w(b, "Label3(2)")->isVisible() && !w(b, "Command3")->isVisible());
        saveShot(b, "picture-board-calculation");

        clickNamed(b, "Label3(0)"); // 会做, the key
        QVERIFY(w(b, "Label11")->isVisible());
        // Answering writes to the bank at once and clears havesel. The answer text follows in
        // Label4.
        QCOMPARE(bank("select havesel from zkcg14zhjcb where id=4").toInt(), 0);
        QCOMPARE(bank("select selnum from zkcg14zhjcb where id=4").toInt(), 2);
        QCOMPARE(bank("select rightnum from zkcg14zhjcb where id=4").toInt(), 2);
        QCOMPARE(text(b, "Label4"), QStringLiteral("  【正确答案：A】 完整解答\n知识点：知识点四"));

        // The mark stands where it is seen, beside the answer rows, and lets the text show through.
        auto *mark = static_cast<VerdictMark *>(w(b, "Label11"));
        QVERIFY(!mark->geometry().intersects(w(b, "WebBrowser1")->geometry()));
        // The mark's top is at or below the first option row, yet it crosses neither row: it
        // stands to their side.
        QVERIFY(mark->geometry().top() >= windowRect(w(b, "Label3(0)")).y());
        for (const char *option : {"Label3(0)", "Label3(1)"})
            QVERIFY(!windowRect(mark).intersects(windowRect(w(b, option)))); // beside the rows, over no text
        // An alpha below 255 means the mark is drawn translucent. The mouse attribute lets clicks
        // pass through its rectangle to the widgets under it.
        QVERIFY(mark->drawnColor().alpha() < 255);
        QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
        saveShot(b, "picture-board-calculation-answered");

        // A resize or maximising keeps the layout of the question on display.
        for (const QSize size : {QSize(b->width() + 100, b->height() + 80), QSize(1920, 1050), QSize(1024, 740)}) {
            b->resize(size);
            settle();
            QCOMPARE(w(b, "WebBrowser1")->height(), canvasY(b, 5000));
            QCOMPARE(windowRect(w(b, "Label3(0)")).y(), canvasY(b, 5787.072));
            QCOMPARE(w(b, "Label6")->y(), canvasY(b, 5305.647));
            QVERIFY(!w(b, "Label2")->isVisible()); // the question is not shown a second time
            QVERIFY(!mark->geometry().intersects(w(b, "WebBrowser1")->geometry()));
        }
        saveShot(b, "picture-board-calculation-resized");
    }

    void everyPictureStartsAtItsTop()
    {
        // Both pictures are taller than the pane, so it scrolls. Chapter 3 shows id 6 first, then
        // id 5.
        setPicture(6, png(300, 3000, QColor(200, 220, 255)));
        setPicture(5, png(300, 4000, QColor(220, 255, 200)));
        QWidget *b = practiseChapter(3);
        auto *pane = static_cast<PicturePane *>(w(b, "WebBrowser1"));
        settle();
        QVERIFY(pane->verticalScrollBar()->maximum() > 0);
        // The scroll is left at the bottom of the first picture. The next question must start at 0
        // instead of keeping this position.
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        clickNamed(b, "Command2");
        settle();
        QCOMPARE(text(b, "Label6"), QStringLiteral("综合题 (试题号5，已做0次，做对0次)"));
        QVERIFY(pane->verticalScrollBar()->maximum() > 0);
        QCOMPARE(pane->verticalScrollBar()->value(), 0);
    }

    void choiceQuestionsWithAPictureUseTheSmallLayout()
    {
        // A wide, short picture on a single-choice question.
        setPicture(6, png(600, 120, QColor(200, 220, 255)));
        QWidget *b = practiseChapter(3); // the single choice (id 6) comes before the comprehensive (id 5)
        QCOMPARE(text(b, "Label6"), QStringLiteral("单项选择 (试题号6，已做0次，做对0次)"));
        QVERIFY(w(b, "WebBrowser1")->isVisible());
        // The small layout gives the pane 2075.468 units of height instead of 5000.
        QCOMPARE(w(b, "WebBrowser1")->height(), qRound(2075.468 * b->height() / 10408.0));
        QCOMPARE(windowRect(w(b, "Label3(1)")).y(), canvasY(b, 5120.675));
        for (int i = 0; i < 5; ++i) { // each button on its option's line, and no two rows touching
            // Each button's centre lies within one pixel of its option row's centre.
            QVERIFY(qAbs(w(b, QString("Option1(%1)").arg(i))->geometry().center().y()
                         - w(b, QString("Label3(%1)").arg(i))->geometry().center().y())
                    <= 1);
            if (i > 0)
                QVERIFY(w(b, QString("Label3(%1)").arg(i))->y()
                        > w(b, QString("Label3(%1)").arg(i - 1))->geometry().bottom() + 1);
        }
        saveShot(b, "picture-board-single");
        // E, then A: afterwards E's row is back to TBcolor, so only the latest choice keeps its
        // colour.
        clickNamed(b, "Label3(4)");
        clickNamed(b, "Label3(0)");
        QCOMPARE(w(b, "Label3(4)")->palette().color(QPalette::Window), bgrToColor(state().ColorScheme.TBcolor));
        clickNamed(b, "Command2");
        QCOMPARE(text(b, "Label6"), QStringLiteral("综合题 (试题号5，已做0次，做对0次)"));
    }

    void copyCutAndMenuAreRefused()
    {
        // An HTML table stored as id 4's picture makes the pane show a document whose text can be
        // selected.
        setPicture(
            4, QByteArray("<html><body><table border=1><tr><td>营业收入</td><td>9000</td></tr></table></body></html>"));
        QWidget *b = practiseChapter(2);
        clickNamed(b, "Command2");
        auto *pane = b->findChild<PicturePane *>("WebBrowser1");
        QCOMPARE(pane->content(), PicturePane::Content::Document);
        // Known clipboard text that must survive the copy call and both key presses.
        QApplication::clipboard()->setText("before");
        pane->selectAll();
        QString shown;
        // Each refusal raises one box. The answer is armed again before every attempt and records
        // the box's text in shown.
        answerNextMessageBox(QMessageBox::Ok, &shown);
        pane->copy();
        QCOMPARE(shown, QStringLiteral("禁止复制"));
        answerNextMessageBox(QMessageBox::Ok, &shown);
        auto *view = pane->findChild<QTextBrowser *>();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(shown, QStringLiteral("禁止剪切"));
        answerNextMessageBox(QMessageBox::Ok, &shown);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(shown, QStringLiteral("禁止复制"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
        // A context menu event sent straight to the viewport. Afterwards, no visible QMenu may be
        // among the top-level widgets.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), view->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &menu);
        settle();
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QMenu *>(top) && top->isVisible()));
    }

    void linksReturnToThisBoard()
    {
        QWidget *b = practiseChapter(2);
        QCOMPARE(text(b, "Label9"), QStringLiteral("自写解析"));
        // Label13 hides the board and leaves UsePictureBoard set. Form2's Command3 must bring back
        // this same board object, and so must FormUp's Command9 after Label9.
        clickNamed(b, "Label13");
        QVERIFY(state().UsePictureBoard);
        QVERIFY(!b->isVisible());
        clickNamed(findScreen("Form2"), "Command3");
        QCOMPARE(findScreen("Formlxdt"), b);
        clickNamed(b, "Label9");
        clickNamed(findScreen("FormUp"), "Command9");
        QCOMPARE(findScreen("Formlxdt"), b);
    }
};

QTEST_MAIN(PictureBoardTest)
#include "tst_pictureboard.moc"
