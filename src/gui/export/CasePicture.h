#pragma once
// A question's picture as the PDF prints it. The bank tool draws a calculation or comprehensive
// question's text above its case tables (the board's picture pane covers the text); the PDF
// prints that text as text, so the picture loses it there.

#include <QImage>
#include <vector>

namespace tiku {

// `picture` without the white margin at its right and bottom and, when `dropText`, without the
// paragraph at its top: the rows down to the first band of white rows taller than a line gap,
// when they hold two lines or more. A picture without such a paragraph is kept whole.
QImage PictureForPrint(const QImage &picture, bool dropText);

// The rightmost column of every row of `image` (RGB32) whose pixel `ink` accepts; -1 for a row
// without one.
std::vector<int> LastInkedColumns(const QImage &image, bool (*ink)(QRgb));

} // namespace tiku
