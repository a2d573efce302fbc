#include "export/SelectionPdf.h"

#include "appearance/Fonts.h"
#include "export/SelectionQuestions.h"
#include "practice/PracticeRules.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace tiku {

namespace {

// Device units are pixels at 96 dpi, the unit the pictures were drawn for.
constexpr int kDpi = 96;
constexpr double kFooterHeight = 28;
constexpr double kQuestionGap = 14;

// Latin letters and digits from a Latin face: they then keep their text in the PDF for search and copy.
QFont pdfFont(const QFont &chinese, const QString &latin)
{
    QFont f = chinese;
    f.setFamilies({latin, chinese.family()});
    return f;
}
QFont bodyFont()
{
    return pdfFont(SongFont(10.5), QStringLiteral("DejaVu Serif"));
}
QFont headingFont(double points)
{
    return pdfFont(HeiFont(points, true), QStringLiteral("DejaVu Sans"));
}

QString html(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

QString paragraph(const QString &text, const QString &style = {})
{
    return QStringLiteral("<p style='margin-top:3px; margin-bottom:3px; %1'>%2</p>").arg(style, text);
}

// Self-assessment is no option on paper.
QStringList optionLines(const QuestionRecord &q)
{
    return isSelfAssessed(*q.type) ? QStringList() : q.answerLines();
}

// The history as the boards show it, with the mark and the mistakes spelt out.
QString historyLine(const QuestionRecord &q)
{
    QString line = questionTypeName(*q.type) + StatisticsText(q.id, q.selnum, q.rightnum);
    if (const int wrong = q.selnum - q.rightnum; wrong > 0)
        line += QStringLiteral("，做错%1次").arg(wrong);
    if (q.marked)
        line += QStringLiteral("  ★ 已标记");
    return line;
}

class PdfPages {
public:
    PdfPages(QIODevice &out, const PdfTitlePage &title) : writer_(&out), footer_(title.footer)
    {
        writer_.setResolution(kDpi);
        writer_.setPageSize(QPageSize(QPageSize::A4));
        writer_.setPageMargins(QMarginsF(16, 16, 16, 12), QPageLayout::Millimeter);
        writer_.setTitle(title.heading);
        writer_.setCreator(QStringLiteral("tiku"));
        painter_.begin(&writer_);
        width_ = writer_.width();
        bottom_ = writer_.height() - kFooterHeight;
    }

    double width() const { return width_; }
    double pageHeight() const { return bottom_; }

    // A text laid out for the page; the picture, if any, is its resource "picture:ID".
    std::unique_ptr<QTextDocument> document(const QString &body, const QFont &font = bodyFont(),
                                            const QImage &picture = {}, const QUrl &pictureName = {})
    {
        auto doc = std::make_unique<QTextDocument>();
        doc->documentLayout()->setPaintDevice(&writer_);
        doc->setDefaultFont(font);
        doc->setDocumentMargin(0);
        doc->setTextWidth(width_);
        if (!picture.isNull())
            doc->addResource(QTextDocument::ImageResource, pictureName, picture);
        if (!picture.isNull())
            doc->setProperty("picture", pictureName);
        doc->setHtml(body);
        return doc;
    }

    void drawTitlePage(const PdfTitlePage &title)
    {
        QString body = QStringLiteral("<div style='margin-top:220px' align='center'>")
                       + paragraph(html(title.heading), QStringLiteral("font-size:30pt; font-weight:bold;"))
                       + QStringLiteral("</div><div style='margin-top:40px' align='center'>");
        for (const QString &line : title.lines)
            body += paragraph(html(line), QStringLiteral("font-size:13pt;"));
        body += QStringLiteral("</div>");
        place(*document(body, headingFont(13)));
    }

    // Starts a chapter on a page of its own.
    void chapterHeading(const QString &caption)
    {
        if (y_ > 0)
            newPage();
        place(*document(paragraph(html(caption), QStringLiteral("font-size:16pt; font-weight:bold;"))
                            + QStringLiteral("<hr/>"),
                        headingFont(16)));
    }

    // Puts a question on the current page, else on the next one; one taller than a page goes
    // over several, broken between lines.
    void place(QTextDocument &doc)
    {
        const double height = doc.size().height();
        if (y_ > 0 && y_ + height > bottom_ && height <= bottom_)
            newPage();
        const int cut = y_ + height > bottom_ ? firstLineBelow(doc, bottom_ - y_) : 0;
        if (cut <= 0) {
            if (y_ > 0 && y_ + height > bottom_) { // not even its first line fits here
                newPage();
                place(doc);
                return;
            }
            draw(doc);
            y_ += height + kQuestionGap;
            return;
        }
        draw(*part(doc, 0, cut));
        newPage();
        place(*part(doc, cut, doc.characterCount() - 1));
    }

    void newPage()
    {
        drawFooter();
        writer_.newPage();
        ++page_;
        y_ = 0;
    }

    void finish()
    {
        drawFooter();
        painter_.end();
    }

private:
    void draw(QTextDocument &doc)
    {
        painter_.save();
        painter_.translate(0, y_);
        doc.drawContents(&painter_, QRectF(QPointF(0, 0), doc.size()));
        painter_.restore();
    }

    // Character position where the first line that does not end within `room` begins; 0 when none does.
    static int firstLineBelow(QTextDocument &doc, double room)
    {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QRectF block = doc.documentLayout()->blockBoundingRect(b);
            const QTextLayout *layout = b.layout();
            for (int i = 0; layout && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (block.top() + line.y() + line.height() > room)
                    return b.position() + line.textStart();
            }
        }
        return 0;
    }

    // The text from `from` to `to` as a document of its own, laid out like the whole.
    std::unique_ptr<QTextDocument> part(QTextDocument &doc, int from, int to)
    {
        std::unique_ptr<QTextDocument> piece(doc.clone());
        piece->documentLayout()->setPaintDevice(&writer_);
        piece->setDocumentMargin(0);
        piece->setTextWidth(width_);
        if (const QUrl name = doc.property("picture").toUrl(); name.isValid())
            piece->addResource(QTextDocument::ImageResource, name, doc.resource(QTextDocument::ImageResource, name));
        QTextCursor cursor(piece.get());
        // A cut at the start of a paragraph takes the paragraph break with it.
        const int headEnd = to > 0 && doc.findBlock(to).position() == to ? to - 1 : to;
        cursor.setPosition(headEnd);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(0);
        cursor.setPosition(from, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return piece;
    }

    void drawFooter()
    {
        painter_.save();
        painter_.setFont(bodyFont());
        painter_.setPen(Qt::darkGray);
        const QRectF foot(0, bottom_ + 8, width_, kFooterHeight - 8);
        painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, footer_);
        painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页").arg(page_));
        painter_.restore();
    }

    QPdfWriter writer_;
    QPainter painter_;
    QString footer_;
    double width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 1;
};

std::unique_ptr<QTextDocument> questionDocument(PdfPages &pages, const SelectedQuestion &selected)
{
    const QuestionRecord &q = selected.record;
    QString body = paragraph(html(historyLine(q)), QStringLiteral("color:#555555; font-size:9pt;"));
    body += paragraph(QStringLiteral("<b>%1、</b>").arg(q.position) + html(q.text));
    for (const QString &line : optionLines(q))
        body += paragraph(html(line), QStringLiteral("margin-left:18px;"));
    QImage picture;
    const QUrl pictureName(QStringLiteral("picture:%1").arg(q.id));
    if (!selected.picture.isEmpty() && picture.loadFromData(selected.picture)) {
        // Fitted into the page, never enlarged.
        const QSizeF fitted =
            QSizeF(picture.size()).scaled(QSizeF(pages.width(), pages.pageHeight() * 0.95), Qt::KeepAspectRatio);
        const QSizeF shown = fitted.width() < picture.width() ? fitted : QSizeF(picture.size());
        body += QStringLiteral("<p><img src='%1' width='%2' height='%3'/></p>")
                    .arg(pictureName.toString())
                    .arg(int(shown.width()))
                    .arg(int(shown.height()));
    }
    if (!isSelfAssessed(*q.type))
        body += paragraph(html(CorrectAnswerText(q.key).trimmed()), QStringLiteral("color:#c00000; font-weight:bold;"));
    if (!q.explanation.isEmpty())
        body += paragraph(QStringLiteral("<b>解析：</b>") + html(q.explanation));
    if (!q.point.isEmpty())
        body += paragraph(QStringLiteral("<b>知识点：</b>") + html(q.point), QStringLiteral("color:#004080;"));
    return pages.document(body, bodyFont(), picture, pictureName);
}

} // namespace

bool WriteSelectionPdf(QIODevice &out, SelectionQuestions &questions, const PdfTitlePage &title,
                       const QStringList &chapterCaptions, const std::function<bool(int, int)> &progress)
{
    PdfPages pages(out, title);
    pages.drawTitlePage(title);
    pages.newPage();
    const int total = questions.count();
    int done = 0;
    int chapter = -1;
    while (!questions.atEnd()) {
        const SelectedQuestion q = questions.next();
        if (q.record.chapter != chapter) {
            chapter = q.record.chapter;
            pages.chapterHeading(chapterCaptions.value(chapter, QStringLiteral("第%1章").arg(chapter)));
        }
        if (q.record.type)
            pages.place(*questionDocument(pages, q));
        if (!progress(++done, total))
            return false;
    }
    pages.finish();
    return true;
}

} // namespace tiku
