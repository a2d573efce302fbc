#include "store/FieldCodec.h"

#include "platform/CodePage936.h"

#include <QRandomGenerator>
#include <QVarLengthArray>
#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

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

// The noise needs only to vary, not to be unpredictable, and decoding ignores it. A draw from the
// global generator takes a lock, so it only seeds a small generator for each text (a 64-bit
// linear congruential one, whose high bits give two draws per step, or three at once).
class Noise {
public:
    explicit Noise(int maxNoise)
        : max_(quint32(maxNoise)), engine_(QRandomGenerator::global()->generate64()), byHighBits_(byHighBits(max_))
    {
    }
    int draw()
    {
        if (spare_ == 0) {
            bits_ = quint32(engine_() >> 32);
            spare_ = 2;
        }
        const int r = quick(bits_ & 0xFFFFu);
        bits_ >>= 16;
        --spare_;
        return r;
    }
    // Three draws from the upper 48 bits of one step: a byte encoded twice takes three. The
    // draw of nearly every k is that of every k with the same high 12 bits, which a table gives.
    std::array<int, 3> drawThree()
    {
        const quint64 bits = engine_() >> 16;
        return {quick(quint32(bits & 0xFFFFu)), quick(quint32((bits >> 16) & 0xFFFFu)), quick(quint32(bits >> 32))};
    }

private:
    static constexpr quint8 kUneven = 0xFF; // the high bits do not decide the draw
    static constexpr quint32 kMaxNoise = 15;
    static constexpr int kLowBits = 4; // so that the draw is rarely uneven, and seldom mispredicted
    using HighBitDraws = std::array<quint8, (1u << (16 - kLowBits))>;

    // Scaling is monotonic, so the high bits decide the draw when their lowest and highest k agree.
    static const HighBitDraws &byHighBits(quint32 max)
    {
        static const auto tables = [] {
            auto t = std::make_unique<std::array<HighBitDraws, kMaxNoise + 1>>();
            for (quint32 m = 0; m <= kMaxNoise; ++m)
                for (quint32 high = 0; high < (*t)[m].size(); ++high) {
                    const int low = scaled(m, high << kLowBits), top = scaled(m, ((high + 1) << kLowBits) - 1);
                    (*t)[m][high] = low == top ? quint8(low) : kUneven;
                }
            return t;
        }();
        return tables->at(max);
    }

    int quick(quint32 k) const
    {
        const quint8 r = byHighBits_[k >> kLowBits];
        return r != kUneven ? r : scaled(max_, k);
    }

    // R·u rounded, halves to even, for u = k / 2^16 uniform in [0, 1); in integers.
    static int scaled(quint32 max, quint32 k)
    {
        const quint32 s = max * k;
        // Adding just under a half, plus one when the whole part is odd, rounds halves to even
        // without a branch (which would be mispredicted half the time).
        return int((s + 0x7FFFu + ((s >> 16) & 1u)) >> 16);
    }

    quint32 max_;
    std::linear_congruential_engine<quint64, 6364136223846793005u, 1442695040888963407u, 0> engine_;
    quint32 bits_ = 0;
    int spare_ = 0;
    const HighBitDraws &byHighBits_;
};

// The two characters each byte value becomes under each noise value, for one alphabet and
// variant, so that encoding a byte is one lookup. A pair past the alphabet's end is {0, 0}.
struct PairTable {
    QString alphabet;
    Variant variant{};
    bool ascii = true;    // every character one byte in code page 936
    bool complete = true; // no pair past the end
    std::array<std::array<std::array<char16_t, 2>, 10>, 256> pairs{};
    std::array<std::array<std::array<char, 2>, 10>, 256> asciiPairs{}; // the same as bytes, when ascii
};

const PairTable &pairTable(const QString &alphabet, Variant v)
{
    thread_local std::vector<std::unique_ptr<PairTable>> tables;
    for (const auto &t : tables)
        if (t->variant.divisor == v.divisor && t->variant.maxNoise == v.maxNoise && t->alphabet == alphabet)
            return *t;
    auto t = std::make_unique<PairTable>();
    t->alphabet = alphabet;
    t->variant = v;
    const int L = int(alphabet.size());
    for (QChar c : alphabet)
        t->ascii = t->ascii && c.unicode() < 0x80;
    for (int b = 0; b < 256; ++b)
        for (int r = 0; r <= v.maxNoise; ++r) {
            const int x = b ^ r;
            const int first = x % L;
            const int second = r + v.divisor * (x / L);
            if (second < L) {
                t->pairs[b][r] = {alphabet.at(first).unicode(), alphabet.at(second).unicode()};
                t->asciiPairs[b][r] = {char(t->pairs[b][r][0]), char(t->pairs[b][r][1])};
            } else {
                t->complete = false;
            }
        }
    tables.push_back(std::move(t));
    return *tables.back();
}

QString encode(const QString &text, const QString &alphabet, Variant v)
{
    if (text.isEmpty())
        return {};
    const auto bytes = toCodePage936(text);
    if (!bytes || alphabet.isEmpty())
        return {};
    const PairTable &table = pairTable(alphabet, v);
    Noise noise(v.maxNoise);
    QString out(bytes->size() * 2, Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const char c : *bytes) {
        const auto &pair = table.pairs[static_cast<unsigned char>(c)][noise.draw()];
        if (pair[0] == 0)
            return {};
        *o++ = pair[0];
        *o++ = pair[1];
    }
    return out;
}

// encode(encode(text, inner), outer) as UTF-8, in one pass when both alphabets are ASCII and
// every pair lies within them (as for the question alphabets): each pair of the inner layer is
// encoded by the outer one at once, so the inner text is never built (the bank tool and the
// import encode every question).
QByteArray encodeTwice(const QString &text, const QString &inner, const QString &outer)
{
    if (text.isEmpty() || inner.isEmpty() || outer.isEmpty())
        return {};
    const PairTable &first = pairTable(inner, kQuestionVariant);
    const PairTable &second = pairTable(outer, kQuestionVariant);
    if (!first.ascii || !second.ascii || !first.complete || !second.complete)
        return encode(encode(text, inner, kQuestionVariant), outer, kQuestionVariant).toUtf8();
    QVarLengthArray<char, 4096> bytes(text.size() * 2);
    const qsizetype n = toCodePage936(QStringView(text), bytes.data());
    if (n < 0)
        return {};
    Noise noise(kQuestionVariant.maxNoise);
    QByteArray out(n * 4, Qt::Uninitialized);
    char *o = out.data();
    for (const char c : QByteArrayView(bytes.constData(), n)) {
        const auto [r1, r2, r3] = noise.drawThree();
        const auto &pair = first.asciiPairs[static_cast<unsigned char>(c)][r1];
        std::memcpy(o, second.asciiPairs[static_cast<unsigned char>(pair[0])][r2].data(), 2);
        std::memcpy(o + 2, second.asciiPairs[static_cast<unsigned char>(pair[1])][r3].data(), 2);
        o += 4;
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

QString EncodeText(const QString &text, const QString &alphabet)
{
    return encode(text, alphabet, kQuestionVariant);
}
QString DecodeText(const QString &s, const QString &alphabet)
{
    return decode(s, alphabet, kQuestionVariant);
}
QString EncodeSettingText(const QString &text, const QString &alphabet)
{
    return encode(text, alphabet, kSettingVariant);
}
QString DecodeSettingText(const QString &s, const QString &alphabet)
{
    return decode(s, alphabet, kSettingVariant);
}

CodecAlphabets BuildCodecAlphabets()
{
    const QString p1 = QString::fromUtf16(kPiece1), p2 = QString::fromUtf16(kPiece2);
    const QString p3 = QString::fromUtf16(kPiece3), p4 = QString::fromUtf16(kPiece4);
    return {p2 + p4 + p1 + p3, p3 + p1 + p4 + p2};
}

QByteArray EncodeQuestionTextUtf8(const QString &text, const CodecAlphabets &a)
{
    return encodeTwice(text, a.first, a.second);
}

QString EncodeQuestionText(const QString &text, const CodecAlphabets &a)
{
    return QString::fromUtf8(EncodeQuestionTextUtf8(text, a));
}

QString DecodeQuestionText(const QString &stored, const CodecAlphabets &a)
{
    return DecodeText(DecodeText(stored, a.second), a.first);
}

QByteArray EncodeExplanationUtf8(const QString &text, const CodecAlphabets &a)
{
    return encodeTwice(text, a.second, a.second);
}

QString EncodeExplanation(const QString &text, const CodecAlphabets &a)
{
    return QString::fromUtf8(EncodeExplanationUtf8(text, a));
}

QString DecodeExplanation(const QString &stored, const CodecAlphabets &a)
{
    return DecodeText(DecodeText(stored, a.second), a.second);
}

} // namespace tiku
