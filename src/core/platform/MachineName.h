#pragma once

#include <QString>

namespace tiku {

// The computer's name as the system reports it, cut before any NUL; "(未知)" when none can be had.
QString GetMachineName();
// The same rule applied to a name already obtained (empty = the system gave none).
QString MachineNameOrUnknown(const QString &reported);

} // namespace tiku
