#pragma once
// The eleven board colours, named after their settings columns, as 0x00BBGGRR values.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace tiku {

struct ColorScheme {
    uint32_t TBcolor = 0, DDcolor = 0, DCcolor = 0, YXcolor = 0, TMcolor = 0, FMcolor = 0;
    uint32_t ColorTz = 0, ColorXz = 0, ColorJz = 0, ColorDz = 0, ColorSz = 0;

    // Settings column names in the order the main menu reads them.
    static constexpr std::array<const char *, 11> kColumns = {"TBcolor", "DDcolor", "DCcolor", "YXcolor",
                                                              "TMcolor", "FMcolor", "ColorTz", "ColorXz",
                                                              "ColorJz", "ColorDz", "ColorSz"};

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

// 0x00BBGGRR to "#RRGGBB" and back; a text that is not "#RRGGBB" gives nullopt.
QString BgrToRgbText(uint32_t bgr);
std::optional<uint32_t> RgbTextToBgr(const QString &text);

} // namespace tiku
