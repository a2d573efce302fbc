#pragma once

#include <QString>

namespace tiku {

// Checks that data/score.dat and data/test.dat below `programDir` can be opened and hold
// the tables and columns the program reads (`bankTable` being the bank of this build).
// Returns "" when all is well, else a message for the user naming the file and what to do.
QString DataFilesProblem(const QString &programDir, const QString &bankTable);

} // namespace tiku
