#include "import/Utf8Text.h"

#include <cstring>

namespace tiku {

namespace {

bool continuation(uchar b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

std::optional<QString> DecodePlainUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    // Empty is null or not as Qt has it.
    if (bytes.isEmpty() || bytes.startsWith("\xEF\xBB\xBF"))
        return std::nullopt;
    // A text never has more UTF-16 units than UTF-8 bytes.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const start = reinterpret_cast<char16_t *>(text.data());
    char16_t *o = start;
    while (p < end) {
        const uchar b = *p;
        if (b >= 0xE0 && b < 0xF0) {
            if (end - p < 3)
                return std::nullopt;
            quint16 tail = 0;
            std::memcpy(&tail, p + 1, 2);
            if ((tail & 0xC0C0) != 0x8080)
                return std::nullopt;
            const char16_t c = char16_t((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            // Overlong forms (lead E0), surrogates (ED) and noncharacters (EF) are left to Qt.
            if ((b == 0xE0 || b == 0xED || b == 0xEF)
                && (c < 0x800 || (c >= 0xD800 && c < 0xE000) || (c >= 0xFDD0 && c < 0xFDF0) || c >= 0xFFFE))
                return std::nullopt;
            *o++ = c;
            p += 3;
        } else if (b < 0x80) {
            // Eight ASCII bytes at once where there are eight.
            quint64 word = 0;
            if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0)) {
                for (int i = 0; i < 8; ++i)
                    o[i] = p[i];
                o += 8;
                p += 8;
            } else {
                *o++ = b;
                ++p;
            }
        } else if (b >= 0xC2 && b < 0xE0) {
            if (end - p < 2 || !continuation(p[1]))
                return std::nullopt;
            *o++ = char16_t((b & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else {
            // Four-byte characters are rare in a question bank (and mostly not held by code page 936).
            return std::nullopt;
        }
    }
    text.truncate(o - start);
    return text;
}

} // namespace tiku
