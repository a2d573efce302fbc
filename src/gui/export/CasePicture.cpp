#include "export/CasePicture.h"

namespace tiku {

namespace {

// Lines of the text drawn above the tables are 6 to 7 rows apart; the paragraph ends with 19.
constexpr int kParagraphGap = 11;
constexpr int kMargin = 4;
constexpr int kLineGap = 4;
constexpr int kPaper = 245; // a pixel with every channel this light or lighter is paper; table rules are not

bool isInk(QRgb pixel)
{
    return qRed(pixel) < kPaper || qGreen(pixel) < kPaper || qBlue(pixel) < kPaper;
}

// The first row below the top paragraph when it has two lines or more (a question's text; a
// table's caption has one); 0 when there is no such paragraph.
int belowTopParagraph(const std::vector<int> &rows)
{
    const int height = int(rows.size());
    int y = 0;
    while (y < height && rows[y] < 0)
        ++y;
    for (int white = 0, lines = 1; y < height; ++y) {
        if (rows[y] < 0) {
            ++white;
            continue;
        }
        if (white >= kParagraphGap)
            return lines >= 2 ? y : 0;
        if (white >= kLineGap)
            ++lines;
        white = 0;
    }
    return 0;
}

} // namespace

QImage PictureForPrint(const QImage &picture, bool dropText)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const std::vector<int> rows = LastInkedColumns(image, isInk);
    const int top = dropText ? std::max(0, belowTopParagraph(rows) - kMargin) : 0;
    int bottom = image.height(), right = -1;
    while (bottom > top && rows[bottom - 1] < 0)
        --bottom;
    for (int y = top; y < bottom; ++y)
        right = std::max(right, rows[y]);
    if (right < 0)
        return image;
    const QRect kept = QRect(0, top, right + 1 + kMargin, bottom + kMargin - top).intersected(image.rect());
    return image.copy(kept);
}

std::vector<int> LastInkedColumns(const QImage &image, bool (*ink)(QRgb))
{
    std::vector<int> rows(image.height(), -1);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = image.width() - 1; x >= 0 && rows[y] < 0; --x)
            if (ink(line[x]))
                rows[y] = x;
    }
    return rows;
}

} // namespace tiku
