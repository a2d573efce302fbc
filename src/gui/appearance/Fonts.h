#pragma once
// The two typefaces of the screens and the design unit of their measures.

#include <QFont>

namespace tiku {

// Maps "宋体" and "黑体" to installed fonts that hold every GB2312 character.
void InstallFontSubstitutes();

QFont SongFont(double points, bool bold = false);
QFont HeiFont(double points, bool bold = false);

// Measures are given in twips at the design size: 15 twips to a pixel at 96 dpi.
constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

} // namespace tiku
