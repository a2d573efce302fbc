#pragma once
// The two built-in board colour schemes, and saving a scheme into the settings record.

#include "errors/Failure.h"
#include "store/ColorScheme.h"

#include <optional>

namespace tiku {

struct SessionState;

// "默认1黑底" and "默认2白底".
ColorScheme DarkBuiltInScheme();
ColorScheme LightBuiltInScheme();

// Writes `scheme` into the last row of `regid` (the row read at start) in one update, then makes
// it the session's scheme. On failure neither the row nor the session's scheme changes.
std::optional<Failure> SaveColorScheme(SessionState &state, const ColorScheme &scheme);

} // namespace tiku
