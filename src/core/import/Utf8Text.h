#pragma once
// Decoding the UTF-8 of a file's cells. Qt's decoders take a slow path for every character
// beyond ASCII, which made decoding a sixth of importing a Chinese table.

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tiku {

// The text of `bytes` when they are well-formed UTF-8 of characters other than noncharacters,
// not empty and not starting with a byte order mark; nullopt otherwise, for Qt's decoders to decide.
std::optional<QString> DecodePlainUtf8(QByteArrayView bytes);

} // namespace tiku
