#pragma once
// Pages of a PDF filled from top to bottom with laid-out texts, each page with a foot line.
// A short text is kept on one page; a long one goes on at the next page, broken between lines,
// so that no page is left mostly empty.

#include "export/PdfLayout.h"

#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>

class QIODevice;
class QTextDocument;

namespace tiku {

class PdfFlow {
public:
    PdfFlow(QIODevice &out, const QString &title, const QString &footer);

    // The layout of the painting thread; its height is the page's, the foot line's included.
    const PdfLayout &layout() const { return layout_; }
    double width() const { return layout_.width(); }
    double pageHeight() const { return bottom_; }
    const QFont &headingFont() const { return layout_.headingFont(); }

    std::unique_ptr<QTextDocument> document(const QString &html, const QFont *font = nullptr,
                                            const QImage &picture = {}, const QUrl &pictureName = {}) const
    {
        return layout_.document(html, font, picture, pictureName);
    }
    // Puts `doc`, laid out by layout(), below what the page holds; see above for where it goes.
    void place(QTextDocument &doc);
    void newPage();
    void finish();

private:
    void draw(QTextDocument &doc);
    std::unique_ptr<QTextDocument> part(QTextDocument &doc, int from, int to);
    void drawFooter();

    PdfLayout layout_;
    QPdfWriter writer_;
    QPainter painter_;
    QString footer_;
    double bottom_ = 0, y_ = 0;
    int page_ = 1;
};

} // namespace tiku
