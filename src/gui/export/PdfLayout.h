#pragma once
// Texts laid out for the page of the PDF, in its fonts. Any thread may lay out with a layout of its
// own; the font engines a text was laid out with belong to that thread and end with it, so the
// thread must outlive the PDF the text is drawn into.

#include "export/StripsHandler.h"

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

    // The document of `html` in `font`, not laid out yet: any thread may make it. `picture`, when
    // given, is its image resource `pictureName`, in strips.
    static std::unique_ptr<QTextDocument> text(const QString &html, const QFont &font, const QImage &picture = {},
                                               const QUrl &pictureName = {});

    double width() const { return width_; }
    double height() const { return height_; }
    const QFont &bodyFont() const { return body_; }
    const QFont &headingFont() const { return heading_; }

    // text() laid out, in the body font unless told.
    std::unique_ptr<QTextDocument> document(const QString &html, const QFont *font = nullptr,
                                            const QImage &picture = {}, const QUrl &pictureName = {}) const;
    // Lays `doc` out for the page.
    void layOut(QTextDocument &doc) const;

private:
    QBuffer nowhere_;
    mutable QPdfWriter device_; // measures only: never painted on
    mutable StripsHandler pictures_;
    QFont body_, heading_;
    double width_ = 0, height_ = 0;
};

} // namespace tiku
