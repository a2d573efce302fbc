#pragma once
// Stored pictures are file images; their kind is told by their first bytes.

#include <QByteArray>
#include <QString>

namespace tiku {

// File suffix for picture bytes ("png", "jpg", "gif", "bmp", "webp"); "" when the bytes are none of these.
QString PictureSuffix(const QByteArray &bytes);

} // namespace tiku
