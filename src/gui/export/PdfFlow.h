#pragma once
// Pages of a PDF filled from top to bottom with laid-out texts, each page with a foot line.
// A short text is kept on one page; a long one goes on at the next page, broken between lines,
// so that no page is left mostly empty.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QUrl>
#include <memory>

class QIODevice;
class QTextDocument;

namespace tiku {

class PdfFlow {
public:
    PdfFlow(QIODevice &out, const QString &title, const QString &footer);

    double width() const { return width_; }
    double pageHeight() const { return bottom_; }
    const QFont &bodyFont() const { return body_; }
    const QFont &headingFont() const { return heading_; }

    // A document for `html` laid out for the page in `font`, the body font unless told.
    // `picture`, when given, is its image resource `pictureName`.
    std::unique_ptr<QTextDocument> document(const QString &html, const QFont *font = nullptr,
                                            const QImage &picture = {}, const QUrl &pictureName = {});
    // Puts `doc` below what the page holds; see above for where it goes.
    void place(QTextDocument &doc);
    void newPage();
    void finish();

private:
    void draw(QTextDocument &doc);
    std::unique_ptr<QTextDocument> part(QTextDocument &doc, int from, int to);
    void drawFooter();

    QPdfWriter writer_;
    QPainter painter_;
    QFont body_, heading_;
    QString footer_;
    double width_ = 0, bottom_ = 0, y_ = 0;
    int page_ = 1;
};

} // namespace tiku
