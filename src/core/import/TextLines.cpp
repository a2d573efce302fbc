/*
 * Reads a file line by line and decides its encoding on the fly. A BOM, or the first valid UTF-8
 * line with non-ASCII bytes, fixes UTF-8. The first line that fails UTF-8 but decodes as GB18030
 * fixes GB18030.
 */
#include "import/TextLines.h"

#include "import/InputError.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace tiku {

void ReadTextLines(const QString &path, const std::function<void(const QString &, int)> &onLine)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw InputError(path, 0, {}, QStringLiteral("无法读取文件（%1）").arg(file.errorString()));
    enum class Encoding { Undecided, Utf8, Gb18030 } encoding = Encoding::Undecided;
    // Stateless decoders decode each line on its own, so a failure on one line does not carry
    // over.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QStringDecoder gb18030("GB18030", QStringConverter::Flag::Stateless);
    int number = 0;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        ++number;
        if (number == 1 && bytes.startsWith("\xEF\xBB\xBF")) {
            bytes.remove(0, 3);
            encoding = Encoding::Utf8;
        }
        // Strips every trailing CR and LF, so CRLF and LF endings both leave the bare text.
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        QString line;
        if (encoding != Encoding::Gb18030) {
            line = utf8.decode(bytes);
            if (!utf8.hasError()) {
                // Pure ASCII lines decode the same in both encodings and leave the choice open.
                if (encoding == Encoding::Undecided
                    && std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }))
                    encoding = Encoding::Utf8;
                onLine(line, number);
                continue;
            }
            utf8.resetState();
            if (encoding == Encoding::Utf8)
                throw InputError(path, number, {}, QStringLiteral("这一行不是 UTF-8 编码，而前面的行是"));
        }
        line = gb18030.decode(bytes);
        if (gb18030.hasError())
            throw InputError(path, number, {}, QStringLiteral("这一行既不是 UTF-8 也不是 GB18030 编码"));
        // Once GB18030 is chosen, UTF-8 is never tried again for later lines.
        encoding = Encoding::Gb18030;
        onLine(line, number);
    }
}

} // namespace tiku
