#pragma once
// The eleven board colours, named after their settings columns, as 0x00BBGGRR values.

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

namespace tiku {

struct ColorScheme {
    uint32_t TBcolor = 0, DDcolor = 0, DCcolor = 0, YXcolor = 0, TMcolor = 0, FMcolor = 0;
    uint32_t ColorTz = 0, ColorXz = 0, ColorJz = 0, ColorDz = 0, ColorSz = 0;

    // Settings column names in the order the main menu reads them.
    static constexpr std::array<const char *, 11> kColumns = {
        "TBcolor", "DDcolor", "DCcolor", "YXcolor", "TMcolor", "FMcolor",
        "ColorTz", "ColorXz", "ColorJz", "ColorDz", "ColorSz"};

    std::array<uint32_t *, 11> members()
    {
        return {&TBcolor, &DDcolor, &DCcolor, &YXcolor, &TMcolor, &FMcolor,
                &ColorTz, &ColorXz, &ColorJz, &ColorDz, &ColorSz};
    }
    std::array<uint32_t, 11> values() const
    {
        return {TBcolor, DDcolor, DCcolor, YXcolor, TMcolor, FMcolor, ColorTz, ColorXz, ColorJz, ColorDz, ColorSz};
    }
    bool operator==(const ColorScheme &) const = default;
};

// 0x00BBGGRR to a colour and back.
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
