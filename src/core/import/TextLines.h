#pragma once
// A text file line by line, in UTF-8 (with or without BOM) or GB18030 as Chinese Windows saves it.

#include <QString>
#include <functional>

namespace tiku {

// Hands each line (without its line end) to `onLine` with its number. The first line that is
// not plain ASCII decides the encoding, and every later line must agree. Throws InputError.
void ReadTextLines(const QString &path, const std::function<void(const QString &, int)> &onLine);

} // namespace tiku
