#pragma once
// Draws the pictures of a document laid out for the PDF from their strips (PictureStrips.h), in
// place of Qt's own image handler. The pictures' sizes come from the HTML.

#include <QObject>
#include <QTextObjectInterface>

namespace tiku {

class StripsHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;
};

} // namespace tiku
