#pragma once

#include <QString>

namespace tiku {

// The shortest decimal form that reads back as the same single-precision value ("72.5", "100", "33.33333").
QString ShortestRealText(float value);

} // namespace tiku
