#include "store/ColorScheme.h"

#include <QRegularExpression>

namespace tiku {

QString BgrToRgbText(uint32_t bgr)
{
    const uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QChar(u'0')).toUpper();
}

std::optional<uint32_t> RgbTextToBgr(const QString &text)
{
    static const QRegularExpression rgbText(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!rgbText.match(text).hasMatch())
        return std::nullopt;
    const uint32_t rgb = text.mid(1).toUInt(nullptr, 16);
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

} // namespace tiku
