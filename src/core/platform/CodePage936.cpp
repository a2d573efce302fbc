#include "platform/CodePage936.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <memory>

namespace tiku {

namespace {

// Code page 936 is stateless: a text converts character by character. So each thread asks the
// converter once per character and remembers the answer, which makes converting every text of
// a large bank cheap (the converter costs some ten times more per character).
class CharacterCodes {
public:
    // Writes the one or two bytes of `c` at `out` and returns the end; nullptr when the code
    // page does not hold it.
    char *write(QChar c, char *out)
    {
        const quint16 code = codeOf(c);
        if (code == kNotHeld)
            return nullptr;
        if ((code >> 8) != kOneByte)
            *out++ = char(code >> 8);
        *out++ = char(code & 0xFF);
        return out;
    }

    bool holds(QChar c) { return codeOf(c) != kNotHeld; }

private:
    // Two-byte codes have a lead byte of 0x81 or more, so small values serve as marks.
    static constexpr quint16 kUnknown = 0, kNotHeld = 1, kOneByte = 2;

    quint16 codeOf(QChar c)
    {
        quint16 &code = codes_[c.unicode()];
        if (code == kUnknown)
            code = ask(c);
        return code;
    }

    quint16 ask(QChar c)
    {
        if (c.isSurrogate())
            return kNotHeld;
        if (!encoder_)
            encoder_.emplace("GBK", QStringConverter::Flag::Stateless);
        const QByteArray bytes = encoder_->encode(QStringView(&c, 1));
        if (!encoder_->isValid() || encoder_->hasError()) {
            // A converter that met an error stays in error (resetState() does not recover it).
            encoder_.reset();
            return kNotHeld;
        }
        if (bytes.size() == 1)
            return quint16(kOneByte << 8 | quint8(bytes[0]));
        if (bytes.size() == 2)
            return quint16(quint8(bytes[0]) << 8 | quint8(bytes[1]));
        return kNotHeld;
    }

    std::array<quint16, 0x10000> codes_{};
    std::optional<QStringEncoder> encoder_;
};

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

CharacterCodes &characterCodes()
{
    thread_local const auto codes = std::make_unique<CharacterCodes>();
    return *codes;
}

} // namespace

qsizetype toCodePage936(QStringView text, char *out)
{
    CharacterCodes &codes = characterCodes();
    char *const start = out;
    for (QChar c : text)
        if (!(out = codes.write(c, out)))
            return -1;
    return out - start;
}

bool heldByCodePage936(QStringView text)
{
    if (isAscii(text))
        return true;
    CharacterCodes &codes = characterCodes();
    return std::all_of(text.begin(), text.end(), [&](QChar c) { return codes.holds(c); });
}

std::optional<QByteArray> toCodePage936(const QString &text)
{
    // ASCII is the same in code page 936; scrambled texts are all ASCII.
    if (isAscii(text))
        return text.toLatin1();
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    const qsizetype n = toCodePage936(QStringView(text), bytes.data());
    if (n < 0)
        return std::nullopt;
    bytes.truncate(n);
    return bytes;
}

std::optional<QString> fromCodePage936(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (!decoder.isValid() || decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace tiku
