#include "store/FieldCodec.h"

#include "platform/CodePage936.h"

#include <QRandomGenerator>
#include <cmath>

namespace tiku {

namespace {

struct Variant {
    int divisor;  // D
    int maxNoise; // R
};
constexpr Variant kQuestionVariant{12, 9};
constexpr Variant kSettingVariant{8, 5};

// The four stored pieces of the run-time alphabets (16, 16, 16 and 14 characters).
constexpr char16_t kPiece1[] = u"7p8UFuaMdZYXzlhs";
constexpr char16_t kPiece2[] = u"ESRCOf0inBtm1WIg";
constexpr char16_t kPiece3[] = u"qrwVJTvPcbxL6DHN";
constexpr char16_t kPiece4[] = u"2AyQG59joK34ke";

int drawNoise(int maxNoise)
{
    const double u = QRandomGenerator::global()->generateDouble();
    return static_cast<int>(std::nearbyint(maxNoise * u)); // default rounding: halves to even
}

QString encode(const QString &text, const QString &alphabet, Variant v)
{
    if (text.isEmpty())
        return {};
    const auto bytes = toCodePage936(text);
    const int L = alphabet.size();
    if (!bytes || L == 0)
        return {};
    QString out;
    out.reserve(bytes->size() * 2);
    for (const char c : *bytes) {
        const int r = drawNoise(v.maxNoise);
        const int x = static_cast<unsigned char>(c) ^ r;
        const int first = x % L;
        const int second = r + v.divisor * (x / L);
        if (second >= L)
            return {};
        out += alphabet.at(first);
        out += alphabet.at(second);
    }
    return out;
}

QString decode(const QString &scrambled, const QString &alphabet, Variant v)
{
    const int L = alphabet.size();
    QByteArray bytes;
    bytes.reserve(scrambled.size() / 2 + 1);
    for (qsizetype j = 0; j < scrambled.size(); j += 2) {
        const qsizetype a = alphabet.indexOf(scrambled.at(j));
        if (a < 0)
            return {};
        qsizetype b = 0;
        if (j + 1 < scrambled.size()) {
            b = alphabet.indexOf(scrambled.at(j + 1));
            if (b < 0)
                return {};
        }
        const qsizetype q = b / v.divisor;
        const qsizetype r = b - v.divisor * q;
        const qsizetype x = a + q * L;
        if (x > 255)
            return {};
        bytes += static_cast<char>(x ^ r);
    }
    return fromCodePage936(bytes).value_or(QString());
}

} // namespace

const QString SettingsAlphabet = QStringLiteral("62IpPDKC3uyfaHlzsn5O8BhRbF10UigWLNoxdETeAwGSYM4c9rqjJXZkmtvVQ7");

QString EncodeText(const QString &text, const QString &alphabet) { return encode(text, alphabet, kQuestionVariant); }
QString DecodeText(const QString &s, const QString &alphabet) { return decode(s, alphabet, kQuestionVariant); }
QString EncodeSettingText(const QString &text, const QString &alphabet) { return encode(text, alphabet, kSettingVariant); }
QString DecodeSettingText(const QString &s, const QString &alphabet) { return decode(s, alphabet, kSettingVariant); }

CodecAlphabets BuildCodecAlphabets()
{
    const QString p1 = QString::fromUtf16(kPiece1), p2 = QString::fromUtf16(kPiece2);
    const QString p3 = QString::fromUtf16(kPiece3), p4 = QString::fromUtf16(kPiece4);
    return {p2 + p4 + p1 + p3, p3 + p1 + p4 + p2};
}

QString EncodeQuestionText(const QString &text, const CodecAlphabets &a)
{
    return EncodeText(EncodeText(text, a.first), a.second);
}

QString DecodeQuestionText(const QString &stored, const CodecAlphabets &a)
{
    return DecodeText(DecodeText(stored, a.second), a.first);
}

QString EncodeExplanation(const QString &text, const CodecAlphabets &a)
{
    return EncodeText(EncodeText(text, a.second), a.second);
}

QString DecodeExplanation(const QString &stored, const CodecAlphabets &a)
{
    return DecodeText(DecodeText(stored, a.second), a.second);
}

} // namespace tiku
