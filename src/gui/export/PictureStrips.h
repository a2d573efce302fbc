#pragma once
// A picture as the PDF embeds it: the bands of rows that hold ink, each cut after its last inked
// column. The white paper between and beside them is left out, the page being white there too:
// the PDF writer then compresses a third fewer pixels, on the painting thread.

#include <QImage>
#include <QList>
#include <QMetaType>

namespace tiku {

struct PictureStrip {
    QPoint at; // in the picture's pixels
    QImage image;
};

struct PrintedPicture {
    QSize size;
    QList<PictureStrip> strips;
};

// A white pixel is left out only when it is pure white: the picture prints as it is.
PrintedPicture PictureInStrips(const QImage &picture);

} // namespace tiku

Q_DECLARE_METATYPE(tiku::PrintedPicture)
