#pragma once
// The scheme's 0x00BBGGRR values as the toolkit's colours.

#include <QColor>
#include <cstdint>

namespace tiku {

inline QColor bgrToColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline uint32_t colorToBgr(const QColor &c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8
           | static_cast<uint32_t>(c.blue()) << 16;
}

} // namespace tiku
