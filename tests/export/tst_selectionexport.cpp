/*
 * Drives the chapter selection screen to export questions as a PDF, then reads the PDF back with
 * pdftotext to check what it holds. Exports go through Label7. SetPdfPathChooser either replaces
 * the file dialog with a lambda or is left cleared, so the real QFileDialog is answered. The
 * message box that follows is answered in turn. Extracted text and expected strings both go
 * through folded(), so glyph names, compatibility forms and line breaks cannot make them differ.
 * Other tests call SelectionQuestions, PictureForPrint, PdfFlow and WriteSelectionPdf directly.
 * Tests that read a PDF skip when pdftotext is not installed.
 */
#include "bank/PictureFile.h"
#include "export/CasePicture.h"
#include "export/ExportSelection.h"
#include "export/PdfFlow.h"
#include "export/SelectionPdf.h"
#include "export/SelectionQuestions.h"
#include "navigation/Application.h"
#include "navigation/ChapterSelection.h"
#include "session/SessionState.h"
#include "support/GuiTestBase.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTextDocument>
#include <QMessageBox>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// pdftotext gives back some ideographs as the radicals that share their glyph in the font (the
// PDF's text layer names each glyph by its lowest code point): fold them back, then compatibility
// forms, and drop blanks, which line breaks move about.
QString folded(const QString &text)
{
    // Built once, on the first call. For each family it maps glyph indexes to CJK unified
    // ideographs, then maps each radical whose glyph is one of those back to that ideograph. Glyph
    // 0, the missing glyph, is skipped.
    static const QHash<quint32, QChar> ideographOfRadical = [] {
        QHash<quint32, QChar> map;
        for (const char *family : {"Noto Serif CJK SC", "Noto Sans CJK SC"}) {
            const QRawFont font = QRawFont::fromFont(QFont(QString::fromLatin1(family)));
            QHash<quint32, QChar> ideographOfGlyph;
            // If several ideographs share one glyph, insert() keeps the last one, the highest code
            // point.
            for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
                if (const auto glyphs = font.glyphIndexesForString(QString(QChar(c))); !glyphs.isEmpty() && glyphs[0])
                    ideographOfGlyph.insert(glyphs[0], QChar(c));
            // Radicals found in both families get the second family's ideograph, since insert()
            // replaces.
            for (char16_t c = 0x2E80; c <= 0x2FDF; ++c)
                if (const auto glyphs = font.glyphIndexesForString(QString(QChar(c))); !glyphs.isEmpty() && glyphs[0])
                    if (ideographOfGlyph.contains(glyphs[0]))
                        map.insert(c, ideographOfGlyph.value(glyphs[0]));
        }
        return map;
    }();
    QString result = text;
    // Each UTF-16 unit is looked up; characters that are not mapped radicals stay as they are.
    for (QChar &c : result)
        c = ideographOfRadical.value(c.unicode(), c);
    // NFKC turns full-width forms into plain ones, for example the full-width colon into ':'.
    // Removing all whitespace makes a line break inside a phrase irrelevant.
    return result.normalized(QString::NormalizationForm_KC).remove(QRegularExpression(QStringLiteral("\\s")));
}

// The folded text of a PDF and its number of pages.
QString pdfText(const QString &path, int *pages = nullptr)
{
    QProcess p;
    // Writes UTF-8 text to standard output ("-") instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    if (pages)
        *pages = int(text.count(QChar(u'\f')));
    return folded(text);
}

// A copy of the PDF for looking at, when TIKU_SHOTS_DIR names a folder.
void keepForLooking(const QString &path)
{
    // Does nothing unless the variable names a folder.
    if (const QString shots = qEnvironmentVariable("TIKU_SHOTS_DIR"); !shots.isEmpty()) {
        const QString copy = QDir(shots).filePath(QFileInfo(path).fileName());
        // QFile::copy does not overwrite an existing file, so a copy from an earlier run is
        // removed first.
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
}

} // namespace

class SelectionExportTest : public GuiTestBase {
    Q_OBJECT

    QTemporaryDir out;
    QString suggested; // the file name the export offered

    // The cast assumes the widget is a ChapterSelection, as the screen that openChapterSelection
    // opens.
    static const ChapterSelectionModel &model(QWidget *selection)
    {
        return static_cast<ChapterSelection *>(selection)->model();
    }
    // The five type boxes' ticks, in the form SelectionQuestions takes.
    static std::array<bool, 5> ticked(const ChapterSelectionModel &m)
    {
        std::array<bool, 5> t{};
        for (int i = 0; i < 5; ++i)
            t[i] = m.typeTicked(i);
        return t;
    }
    // Answers the message box that follows the export, past the progress dialog of a long one.
    static void answerOkAfterExport(QString *told)
    {
        // A modal that is not a message box, such as the progress dialog, re-arms the handler for
        // the next modal, so the box that finally shows gets Ok.
        whenModalShown(
            [told](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box)
                    return answerOkAfterExport(told);
                *told = box->text();
                box->button(QMessageBox::Ok)->click();
            },
            6000);
    }
    // Clicks "导出所选试题…", names `path` for the file and returns the message that follows.
    QString exportTo(QWidget *selection, const QString &path)
    {
        QString told;
        // Records the offered name. Only a nonempty path arms the message handler, because no file
        // is written and no message follows when the chooser returns an empty path.
        SetPdfPathChooser([&](QWidget *, const QString &offered) {
            suggested = offered;
            if (!path.isEmpty())
                answerOkAfterExport(&told);
            return PdfChoice{path};
        });
        clickNamed(selection, "Label7");
        // Cleared right after the click, because the lambda holds references to `told` and `path`,
        // which end with this call.
        SetPdfPathChooser({});
        return told;
    }
    // Exports through the file dialog itself, ticking "AnswersAtEnd" when `answersAtEnd`.
    void exportThroughDialog(QWidget *selection, const QString &path, bool answersAtEnd)
    {
        QString told;
        whenModalShown([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            // The handler expects the real file dialog; anything else fails the test.
            if (!dialog)
                failLoudly(QStringLiteral("no file dialog"));
            auto *box = requireChild<QCheckBox>(dialog, QStringLiteral("AnswersAtEnd"));
            // The box starts unticked, which gives answers below each question.
            QVERIFY(!box->isChecked());
            box->setChecked(answersAtEnd);
            // Typed as a user would: selectFile() leaves the name alone once the name box has the focus.
            requireChild<QLineEdit>(dialog, QStringLiteral("fileNameEdit"))->setText(path);
            // Armed before accept(), because accepting starts the export that ends in the message.
            answerOkAfterExport(&told);
            static_cast<QDialog *>(dialog)->accept();
        });
        clickNamed(selection, "Label7");
        // A successful export's message starts with 已把.
        QVERIFY2(told.startsWith(QStringLiteral("已把")), qPrintable(told));
    }
    static void requirePdfTools()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is needed to read the PDF back");
    }

private slots:
    // Once, before all tests.
    void initTestCase() { InstallChineseLocale(); }

    void holdsExactlyWhatTheCountShows_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("history");
        QTest::addColumn<QList<int>>("untick");
        // Four chapter choices (0 is all chapters) times nine filters, all types ticked: 36 rows.
        for (int chapter = 0; chapter <= 3; ++chapter)
            for (int history = 0; history < 9; ++history)
                QTest::addRow("chapter %d, filter %d", chapter, history) << chapter << history << QList<int>{};
        QTest::newRow("no multiple choice") << 0 << 0 << QList<int>{2};
        QTest::newRow("only calculation") << 0 << 0 << QList<int>{1, 2, 3, 5};
        QTest::newRow("no type") << 1 << 0 << QList<int>{1, 2, 3, 4, 5};
    }
    void holdsExactlyWhatTheCountShows()
    {
        QFETCH(int, chapter);
        QFETCH(int, history);
        QFETCH(QList<int>, untick);
        // Histories that give the filters different matches; ids 2 and 6 are also marked.
        execBank("update zkcg14zhjcb set selnum=3, rightnum=3 where id=1");
        execBank("update zkcg14zhjcb set selnum=4, rightnum=1, bz=1 where id=2");
        execBank("update zkcg14zhjcb set selnum=2, rightnum=1 where id=4");
        execBank("update zkcg14zhjcb set selnum=3, rightnum=2, bz=1 where id=6");
        execBank("update zkcg14zhjcb set selnum=0, rightnum=0 where id=3"); // no rate: never "not mastered"
        QWidget *s = openChapterSelection(app());
        clickNamed(s, QString("Option2(%1)").arg(chapter));
        clickNamed(s, QString("Option1(%1)").arg(history));
        for (int t : untick)
            clickNamed(s, QString("Check%1").arg(t));
        SelectionQuestions questions(state(), ticked(model(s)));
        // The export walks exactly as many questions as the screen shows.
        QCOMPARE(questions.count(), model(s).selectedCount());
        int lastChapter = 0;
        // Chapters never go down along the walk, and a single chosen chapter holds every question.
        while (!questions.atEnd()) {
            const SelectedQuestion q = questions.next();
            QVERIFY(q.record.chapter >= lastChapter);
            lastChapter = q.record.chapter;
            if (chapter > 0)
                QCOMPARE(q.record.chapter, chapter);
        }
    }

    void pdfHoldsTitlePageQuestionsAnswersAndHistory()
    {
        requirePdfTools();
        execBank("update zkcg14zhjcb set selnum=4, rightnum=2, bz=1 where id=2");
        QWidget *s = openChapterSelection(app());
        // First shows that only id 2 has a wrong answer, then returns to the whole bank, so all
        // six are exported.
        clickNamed(s, "Option1(4)"); // 一次及以上做错
        QCOMPARE(model(s).selectedCount(), 1);
        clickNamed(s, "Option1(0)");
        const QString path = out.filePath("全部.pdf");
        const QString told = exportTo(s, path);
        // The path in the message uses native separators.
        QCOMPARE(told, QStringLiteral("已把 6 道试题导出到\n") + QDir::toNativeSeparators(path));
        // The screen named Selfzcs is still found after the message.
        QVERIFY(findScreen("Selfzcs"));

        keepForLooking(path);
        int pages = 0;
        const QString text = pdfText(path, &pages);
        QCOMPARE(pages, 3); // title page and the questions of three chapters running on
        // Each expected string is folded like the text, so full-width punctuation and radicals
        // compare equal.
        for (const QString &expected : {QStringLiteral("试题本"),
                                        QStringLiteral("科目：财务成本管理（财管习题1）"),
                                        QStringLiteral("章节：全部章节"),
                                        QStringLiteral("筛选：所选章节总题数"),
                                        QStringLiteral("题型：单项选择、多项选择、判断选择、计算题、综合题"),
                                        QStringLiteral("题数：6"),
                                        QStringLiteral("第一章总论"),
                                        QStringLiteral("第二章报表分析"),
                                        QStringLiteral("1、单选题一"),
                                        QStringLiteral("A、甲"),
                                        QStringLiteral("D、丁"),
                                        QStringLiteral("【正确答案：B】"),
                                        QStringLiteral("解析：解析一"),
                                        QStringLiteral("知识点：知识点一"),
                                        QStringLiteral("2、多选题一第二行"),
                                        QStringLiteral("E、戊"),
                                        QStringLiteral("【正确答案：ACE】"),
                                        QStringLiteral("多项选择(试题号2，已做3次，做对1次，做错2次)★已标记"),
                                        QStringLiteral("单项选择(试题号1，已做0次，做对0次)"),
                                        QStringLiteral("A、正确B、错误"),
                                        QStringLiteral("计算题一"),
                                        QStringLiteral("解析：完整解答"),
                                        QStringLiteral("财管习题1·试题本第2页")})
            QVERIFY2(text.contains(folded(expected)), qPrintable(expected));
        // Self-assessment choices do not appear among the printed options.
        QVERIFY(!text.contains(QStringLiteral("A、会做"))); // self-assessment is no option on paper
        QVERIFY(!text.contains(folded(QStringLiteral("做对1次)，做错"))));
    }

    // A chapter goes on below the one before it: three wrong questions of three chapters fill one page.
    void chaptersRunOnOnOnePage()
    {
        requirePdfTools();
        // One wrong answer each for ids 1, 3 and 6, which sit in three different chapters.
        for (int id : {1, 3, 6})
            execBank(QString("update zkcg14zhjcb set selnum=2, rightnum=1 where id=%1").arg(id));
        QWidget *s = openChapterSelection(app());
        clickNamed(s, "Option1(4)");
        QCOMPARE(model(s).selectedCount(), 3);
        const QString path = out.filePath("三章.pdf");
        exportTo(s, path);
        int pages = 0;
        const QString text = pdfText(path, &pages);
        // Title page and one page of questions.
        QCOMPARE(pages, 2);
        for (const char16_t *chapter : {u"第一章总论", u"第二章报表分析", u"第三章"})
            QVERIFY(text.contains(folded(QString::fromUtf16(chapter))));
    }

    // With "AnswersAtEnd" ticked every question comes first and every answer after them; by default
    // each answer follows its question.
    void answersTogetherAtTheEnd_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("below each question") << false;
        QTest::newRow("at the end") << true;
    }
    void answersTogetherAtTheEnd()
    {
        requirePdfTools();
        QFETCH(bool, atEnd);
        QWidget *s = openChapterSelection(app());
        const QString path = out.filePath(atEnd ? "答案在后.pdf" : "答案随题.pdf");
        exportThroughDialog(s, path, atEnd);
        keepForLooking(path);
        const QString text = pdfText(path);
        // Positions in the folded text: question 6 is the last question, and B is question 1's
        // answer.
        const qsizetype lastQuestion = text.indexOf(folded(QStringLiteral("6、综合题一")));
        const qsizetype firstAnswer = text.indexOf(folded(QStringLiteral("【正确答案：B】")));
        const qsizetype answersPart = text.indexOf(folded(QStringLiteral("参考答案与解析")));
        QVERIFY(lastQuestion > 0 && firstAnswer > 0);
        // The first answer and the answers heading come after the last question only when answers
        // go at the end.
        QCOMPARE(firstAnswer > lastQuestion, atEnd);
        QCOMPARE(answersPart > lastQuestion, atEnd);
        if (atEnd) {
            // Numbered as their questions, each answer once.
            QVERIFY(text.contains(folded(QStringLiteral("1、【正确答案：B】"))));
            QVERIFY(text.contains(folded(QStringLiteral("4、解析：完整解答"))));
            QCOMPARE(text.count(folded(QStringLiteral("解析：解析一"))), 1);
        }
    }

    void wrongQuestionsMakeAWrongQuestionBook()
    {
        requirePdfTools();
        execBank("update zkcg14zhjcb set selnum=4, rightnum=2, bz=1 where id=2");
        QWidget *s = openChapterSelection(app());
        // Chapter 1 with the "wrong at least once" filter; of its questions only id 2 qualifies.
        clickNamed(s, "Option2(1)");
        clickNamed(s, "Option1(4)");
        const QString path = out.filePath("错题");
        const QString told = exportTo(s, path);
        // The path was given without an extension and the written file ends in .pdf, so the export
        // adds it.
        QVERIFY2(told.endsWith(QStringLiteral("错题.pdf")), qPrintable(told));
        // The offered name is built from the bank, the book kind and the chapter caption.
        QVERIFY2(suggested.endsWith(QStringLiteral("/财管习题1错题本-第一章 总论.pdf")), qPrintable(suggested));
        const QString text = pdfText(path + ".pdf");
        QVERIFY(text.contains(folded(QStringLiteral("错题本"))));
        QVERIFY(text.contains(folded(QStringLiteral("章节：第一章 总论"))));
        QVERIFY(text.contains(folded(QStringLiteral("筛选：一次及以上做错"))));
        QVERIFY(text.contains(folded(QStringLiteral("多选题一"))));
        QVERIFY(!text.contains(folded(QStringLiteral("单选题一"))));
    }

    void noFileNamedWritesNothing()
    {
        QWidget *s = openChapterSelection(app());
        const QStringList before = QDir(out.path()).entryList(QDir::Files);
        // An empty choice writes no file and shows no message.
        QCOMPARE(exportTo(s, QString()), QString());
        // With all chapters and the default filter, the offered name is the bank's name plus 试题本.
        QCOMPARE(suggested.section(u'/', -1), QStringLiteral("财管习题1试题本.pdf"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), before);
    }

    void anEmptySelectionExportsNothing()
    {
        QWidget *s = openChapterSelection(app());
        // The marked filter matches nothing, so clicking export only shows the zero-count message.
        clickNamed(s, "Option1(8)"); // marked: none
        QString told;
        answerNextMessageBox(QMessageBox::Ok, &told);
        clickNamed(s, "Label7");
        QCOMPARE(told, QStringLiteral("题目数量不能为零！"));
    }

    // The picture of a case question holds the question's text above its tables, as the bank tool
    // draws it; printed below the text, it loses that paragraph and nothing else.
    void casePictureLosesItsText()
    {
        const QString tables = QStringLiteral("<p><b>资料</b></p><table border='1'><tr><th>项目</th><th>金额</th></tr>"
                                              "<tr><td>收入</td><td>100</td></tr></table><p>说明：单位万元</p>");
        QImage withText, alone;
        QVERIFY(withText.loadFromData(bank::RenderHtmlPicture(
            QStringLiteral("甲公司的资料见下表。\n要求：\n（1）计算收入；\n（2）计算利润。"), tables)));
        QVERIFY(alone.loadFromData(bank::RenderHtmlPicture(QString(), tables)));
        // The same tables rendered with text above and without it; the bool passed differs between
        // the two calls.
        const QImage printed = PictureForPrint(withText, true);
        const QImage tablesOnly = PictureForPrint(alone, false);
        // The same tables; `alone` has its top margin above them, four lines of text would be some 90 rows.
        QCOMPARE(printed.width(), tablesOnly.width());
        // Same width, and the height is at most 16 rows short of the tables-only picture, so only
        // the text paragraph was cut.
        QVERIFY2(printed.height() <= tablesOnly.height() && printed.height() >= tablesOnly.height() - 16,
                 qPrintable(QStringLiteral("%1 vs %2").arg(printed.height()).arg(tablesOnly.height())));
        // The bottom 30 rows, where the note below the tables sits, match pixel for pixel.
        QCOMPARE(printed.copy(0, printed.height() - 30, printed.width(), 30),
                 tablesOnly.copy(0, tablesOnly.height() - 30, tablesOnly.width(), 30));
        // A picture without text above is kept to its last inked row and column.
        QCOMPARE(PictureForPrint(alone, true).size(), tablesOnly.size());
        // Cropping to the inked area makes it narrower than the rendered picture.
        QVERIFY(tablesOnly.width() < alone.width());
    }

    // A text too tall for what is left of a page starts there and goes on at the next page; a short one moves whole.
    void longTextsBreakShortOnesMove()
    {
        requirePdfTools();
        const QString path = out.filePath("flow.pdf");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        {
            // The flow writes into `file` and is destroyed at the end of this scope, before the
            // file is closed.
            PdfFlow flow(file, QStringLiteral("试题本"), QString());
            // A document of `label`'s lines, the first "<label>开头", at least `share` of a page tall.
            const auto text = [&flow](const QString &label, double share) {
                QStringList lines{label + QStringLiteral("开头")};
                auto doc = flow.document(lines.join(QStringLiteral("<br/>")));
                // Adds numbered lines one at a time until the document is at least `share` of a
                // page tall.
                while (doc->size().height() < flow.pageHeight() * share) {
                    lines << label + QString::number(lines.size());
                    doc = flow.document(lines.join(QStringLiteral("<br/>")));
                }
                return doc;
            };
            // Roughly: 0.55 fills page 1 to about half; the 0.6 text starts in the remaining 0.45
            // and runs about 0.15 into page 2. The 0.05 and 0.55 texts then bring page 2 to about
            // 0.75, so the 0.28 text does not fit and moves whole to page 3.
            flow.place(*text(QStringLiteral("上半页"), 0.55));
            flow.place(*text(QStringLiteral("长题"), 0.6)); // starts below the first half page
            flow.place(*text(QStringLiteral("短题"), 0.05));
            flow.place(*text(QStringLiteral("下半页"), 0.55));
            flow.place(*text(QStringLiteral("末题"), 0.28)); // no room left on page 2: moves whole
            flow.finish();
        }
        file.close();
        const auto pageText = [&path](int page) {
            QProcess p;
            // Extracts a single page: -f and -l are both set to `page`.
            p.start(QStringLiteral("pdftotext"), {"-f", QString::number(page), "-l", QString::number(page), path, "-"});
            p.waitForFinished(60000);
            return folded(QString::fromUtf8(p.readAllStandardOutput()));
        };
        QVERIFY(pageText(1).contains(folded(QStringLiteral("长题开头"))));
        QVERIFY(pageText(2).contains(folded(QStringLiteral("短题开头"))));
        QVERIFY(pageText(2).contains(folded(QStringLiteral("下半页开头"))));
        QVERIFY(!pageText(2).contains(folded(QStringLiteral("末题"))));
        QVERIFY(pageText(3).contains(folded(QStringLiteral("末题开头"))));
    }

    void cancellingStopsTheWriter()
    {
        QWidget *s = openChapterSelection(app());
        SelectionQuestions questions(state(), ticked(model(s)));
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        int calls = 0;
        const bool written =
            WriteSelectionPdf(pdf, questions, {QStringLiteral("试题本"), {}, {}}, model(s).chapterCaptions(),
                              AnswerPlacement::BelowEachQuestion, [&calls](int done, int total) {
                                  ++calls;
                                  return !(done == 2 && total == 6);
                              });
        // A cancelled export reports false, and the callback is not called again after it said
        // stop.
        QVERIFY(!written);
        QCOMPARE(calls, 2);
    }

    // The shipped bank's chapter 2, every type: each question, explanation and knowledge point whole in the text.
    void shippedChapterTwoIsWhole()
    {
        requirePdfTools();
        // Runs against the bank named by TIKU_SHIPPED_BANK instead of the fixture.
        ProgramUnderTest shipped(QStringLiteral(TIKU_SHIPPED_BANK));
        QWidget *s = openChapterSelection(*shipped.app);
        // Chapter 2, all types ticked.
        clickNamed(s, "Option2(2)");
        const QString path = out.filePath("chapter2.pdf");
        exportTo(s, path);
        keepForLooking(path);
        int pages = 0;
        // Page feet stand between the halves of a question that goes over a page end.
        const QString text =
            pdfText(path, &pages).remove(QRegularExpression(folded(QStringLiteral("财管习题1·试题本第\\d+页"))));
        QVERIFY(pages > 5);
        // Walks the same selection outside the screen, with all five types ticked.
        SelectionQuestions questions(shipped.app->state(), {true, true, true, true, true});
        QCOMPARE(questions.count(), model(s).selectedCount());
        while (!questions.atEnd()) {
            const QuestionRecord q = questions.next().record;
            // Every question's text, explanation and knowledge point must appear whole once the
            // page feet are removed.
            for (const QString &part : {q.text, q.explanation, q.point})
                QVERIFY2(text.contains(folded(part)), qPrintable(QString::number(q.id) + ": " + part.left(40)));
        }
    }
};

QTEST_MAIN(SelectionExportTest)
#include "tst_selectionexport.moc"
