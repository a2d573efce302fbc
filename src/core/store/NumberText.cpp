#include "store/NumberText.h"

#include <charconv>

namespace tiku {

QString ShortestRealText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace tiku
