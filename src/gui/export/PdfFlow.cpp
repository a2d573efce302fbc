#include "export/PdfFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace tiku {

namespace {

constexpr double kFooterHeight = 28;
constexpr double kGap = 14;
// A text up to this share of a page moves whole to the next page; a taller one is broken.
constexpr double kKeepWhole = 0.3;

// Character position where the first line that does not end within `room` begins; 0 when none does.
int firstLineBelow(QTextDocument &doc, double room)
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

} // namespace

PdfFlow::PdfFlow(QIODevice &out, const QString &title, const QString &footer) : writer_(&out), footer_(footer)
{
    PdfLayout::setUpPage(writer_);
    writer_.setTitle(title);
    writer_.setCreator(QStringLiteral("tiku"));
    painter_.begin(&writer_);
    // Pictures of tables keep their pixels: no lossy compression around the digits.
    painter_.setRenderHint(QPainter::LosslessImageRendering);
    bottom_ = layout_.height() - kFooterHeight;
}

void PdfFlow::place(QTextDocument &doc)
{
    const double height = doc.size().height();
    if (y_ + height <= bottom_) {
        draw(doc);
        y_ += height + kGap;
        return;
    }
    const bool breakable = y_ == 0 || height > bottom_ * kKeepWhole;
    const int cut = breakable ? firstLineBelow(doc, bottom_ - y_) : 0;
    if (cut <= 0 && y_ > 0) { // kept whole, or not even its first line fits here
        newPage();
        place(doc);
        return;
    }
    if (cut <= 0) { // a first line taller than a page: drawn cut at the page end
        draw(doc);
        newPage();
        return;
    }
    draw(*part(doc, 0, cut));
    newPage();
    place(*part(doc, cut, doc.characterCount() - 1));
}

void PdfFlow::newPage()
{
    drawFooter();
    writer_.newPage();
    ++page_;
    y_ = 0;
}

void PdfFlow::finish()
{
    drawFooter();
    painter_.end();
}

void PdfFlow::draw(QTextDocument &doc)
{
    painter_.save();
    painter_.translate(0, y_);
    doc.drawContents(&painter_, QRectF(QPointF(0, 0), doc.size()));
    painter_.restore();
}

// The text from `from` to `to` as a document of its own, laid out like the whole.
std::unique_ptr<QTextDocument> PdfFlow::part(QTextDocument &doc, int from, int to)
{
    std::unique_ptr<QTextDocument> piece(doc.clone());
    // Laid out once it is cut: a null page size holds the layout back.
    piece->setPageSize(QSizeF(0, 0));
    if (const QUrl name = doc.property("picture").toUrl(); name.isValid()) {
        piece->addResource(QTextDocument::ImageResource, name, doc.resource(QTextDocument::ImageResource, name));
        piece->setProperty("picture", name);
    }
    QTextCursor cursor(piece.get());
    // A cut at the start of a paragraph takes the paragraph break with it.
    const int headEnd = to > 0 && doc.findBlock(to).position() == to ? to - 1 : to;
    cursor.setPosition(headEnd);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setPosition(0);
    cursor.setPosition(from, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    layout_.layOut(*piece);
    return piece;
}

void PdfFlow::drawFooter()
{
    painter_.save();
    painter_.setFont(layout_.bodyFont());
    painter_.setPen(Qt::darkGray);
    const QRectF foot(0, bottom_ + 8, width(), kFooterHeight - 8);
    painter_.drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, footer_);
    painter_.drawText(foot, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页").arg(page_));
    painter_.restore();
}

} // namespace tiku
