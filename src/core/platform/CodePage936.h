#pragma once
// Conversion between text and code page 936 (GBK) bytes.

#include <QByteArray>
#include <QString>
#include <optional>

namespace tiku {

// Empty optional when the text holds a character that code page 936 cannot hold.
std::optional<QByteArray> toCodePage936(const QString &text);
// Empty optional when the bytes are not valid code page 936.
std::optional<QString> fromCodePage936(const QByteArray &bytes);

} // namespace tiku
