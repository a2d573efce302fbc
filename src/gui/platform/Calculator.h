#pragma once

namespace tiku {

// Starts the first desktop calculator found on the machine, without waiting for it.
// Returns false when none is installed or it cannot be started.
bool StartCalculator();

} // namespace tiku
