#pragma once
// Texts laid out for the page of the PDF, in its fonts. Every thread that lays out texts has a
// layout of its own: a font's engines belong to the thread that made them.

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPdfWriter>
#include <QString>
#include <QUrl>
#include <memory>

class QTextDocument;

namespace tiku {

class PdfLayout {
public:
    PdfLayout();

    // Page size, resolution and margins of the PDF.
    static void setUpPage(QPdfWriter &writer);

    double width() const { return width_; }
    double height() const { return height_; }
    const QFont &bodyFont() const { return body_; }
    const QFont &headingFont() const { return heading_; }

    // A document for `html` laid out whole for the page in `font`, the body font unless told.
    // `picture`, when given, is its image resource `pictureName`.
    std::unique_ptr<QTextDocument> document(const QString &html, const QFont *font = nullptr,
                                            const QImage &picture = {}, const QUrl &pictureName = {}) const;
    // Lays `doc` out for the page, measured by this layout's device.
    void layOut(QTextDocument &doc) const;
    // Measures `doc`, laid out on another thread, by this layout's device from now on.
    void takeOver(QTextDocument &doc) const;

private:
    QBuffer nowhere_;
    mutable QPdfWriter device_; // measures only: never painted on
    QFont body_, heading_;
    double width_ = 0, height_ = 0;
};

} // namespace tiku
