#include "export/PictureStrips.h"

#include <vector>

namespace tiku {

namespace {

// White kept around the ink of a strip, so a viewer smoothing a strip's edges blends white with white.
constexpr int kEdge = 2;

// The last column of every row that is not pure white; -1 for a white row.
std::vector<int> lastInked(const QImage &image)
{
    std::vector<int> rows(image.height(), -1);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = image.width() - 1; x >= 0 && rows[y] < 0; --x)
            if ((line[x] & 0xffffff) != 0xffffff)
                rows[y] = x;
    }
    return rows;
}

} // namespace

PrintedPicture PictureInStrips(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<int> rows = lastInked(image);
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
