#include "export/PdfLayout.h"

#include "appearance/Fonts.h"
#include "export/PictureStrips.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace tiku {

namespace {

// Device units are pixels at 96 dpi, the unit the pictures were drawn for.
constexpr int kDpi = 96;

// Latin letters and digits from a Latin face: they then keep their text in the PDF for search and copy.
QFont pdfFont(const QFont &chinese, const QString &latin)
{
    QFont f = chinese;
    f.setFamilies({latin, chinese.family()});
    return f;
}

} // namespace

PdfLayout::PdfLayout()
    : device_(&nowhere_),
      body_(pdfFont(SongFont(10.5), QStringLiteral("DejaVu Serif"))),
      heading_(pdfFont(HeiFont(13, true), QStringLiteral("DejaVu Sans")))
{
    setUpPage(device_);
    width_ = device_.width();
    height_ = device_.height();
}

void PdfLayout::setUpPage(QPdfWriter &writer)
{
    writer.setResolution(kDpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(16, 16, 16, 12), QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> PdfLayout::text(const QString &html, const QFont &font, const QImage &picture,
                                               const QUrl &pictureName)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    // A null page size holds the layout back.
    doc->setPageSize(QSizeF(0, 0));
    if (!picture.isNull()) {
        doc->addResource(QTextDocument::ImageResource, pictureName, QVariant::fromValue(PictureInStrips(picture)));
        doc->setProperty("picture", pictureName);
    }
    doc->setHtml(html);
    return doc;
}

std::unique_ptr<QTextDocument> PdfLayout::document(const QString &html, const QFont *font, const QImage &picture,
                                                   const QUrl &pictureName) const
{
    std::unique_ptr<QTextDocument> doc = text(html, font ? *font : body_, picture, pictureName);
    layOut(*doc);
    return doc;
}

void PdfLayout::layOut(QTextDocument &doc) const
{
    // The glyphs shaped for the layout are kept for drawing, not shaped again.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
    doc.documentLayout()->setPaintDevice(&device_);
    doc.documentLayout()->registerHandler(QTextFormat::ImageObject, &pictures_);
    doc.setDocumentMargin(0);
    doc.setTextWidth(width_);
    // All of it now: a long text would otherwise be laid out bit by bit, later, wherever it is drawn.
    doc.documentLayout()->documentSize();
}

} // namespace tiku
