#include "export/StripsHandler.h"

#include "export/PictureStrips.h"

#include <QPainter>
#include <QTextDocument>
#include <QUrl>

namespace tiku {

QSizeF StripsHandler::intrinsicSize(QTextDocument *, int, const QTextFormat &format)
{
    const QTextImageFormat image = format.toImageFormat();
    return QSizeF(image.width(), image.height());
}

void StripsHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int,
                               const QTextFormat &format)
{
    const auto picture =
        doc->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<PrintedPicture>();
    if (picture.size.isEmpty())
        return;
    const double sx = rect.width() / picture.size.width(), sy = rect.height() / picture.size.height();
    for (const PictureStrip &strip : picture.strips)
        painter->drawImage(QRectF(rect.x() + strip.at.x() * sx, rect.y() + strip.at.y() * sy, strip.image.width() * sx,
                                  strip.image.height() * sy),
                           strip.image);
}

} // namespace tiku
