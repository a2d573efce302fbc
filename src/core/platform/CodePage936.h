#pragma once
// Conversion between text and code page 936 (GBK) bytes.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace tiku {

// Empty optional when the text holds a character that code page 936 cannot hold.
std::optional<QByteArray> toCodePage936(const QString &text);
// Writes the bytes of `text` at `out`, which has room for 2 × text.size(), and returns their
// number; -1 when the text holds a character that code page 936 cannot hold.
qsizetype toCodePage936(QStringView text, char *out);
// Whether code page 936 holds every character of `text`.
bool heldByCodePage936(QStringView text);
// Empty optional when the bytes are not valid code page 936.
std::optional<QString> fromCodePage936(const QByteArray &bytes);

} // namespace tiku
