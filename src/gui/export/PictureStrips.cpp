#include "export/PictureStrips.h"

#include "export/CasePicture.h"

#include <vector>

namespace tiku {

namespace {

// White kept around the ink of a strip, so a viewer smoothing a strip's edges blends white with white.
constexpr int kEdge = 2;

// Any pixel but pure white: the page is pure white where a strip leaves the picture out.
bool notWhite(QRgb pixel)
{
    return (pixel & 0xffffff) != 0xffffff;
}

} // namespace

PrintedPicture PictureInStrips(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<int> rows = LastInkedColumns(image, notWhite);
    const int height = image.height();
    PrintedPicture printed{image.size(), {}};
    for (int y = 0; y < height;) {
        if (rows[y] < 0) {
            ++y;
            continue;
        }
        const int top = std::max(0, y - kEdge);
        int right = -1, white = 0;
        // The strip ends at a band of white rows wider than the edges on both sides of it.
        for (; y < height && white <= 2 * kEdge; ++y) {
            white = rows[y] < 0 ? white + 1 : 0;
            right = std::max(right, rows[y]);
        }
        const int bottom = std::min(height, y - white + kEdge);
        const QRect strip(0, top, std::min(image.width(), right + 1 + kEdge), bottom - top);
        printed.strips.append({strip.topLeft(), image.copy(strip)});
    }
    return printed;
}

} // namespace tiku
