#pragma once
// Writing a source into the two database files, and reading them back into a source.

#include "bank/BankSource.h"

#include <stdexcept>

namespace tiku::bank {

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes DATA_DIR/test.dat and (unless `keepScores` and one exists) DATA_DIR/score.dat with an
// empty history and the settings row, reading the source folder one question at a time, so
// time and memory stay small for a bank of any size. Both are written to temporary files
// first and put in place only when complete, so a failure leaves the old files as they were
// (and no data folder when there was none). Throws InputError or BuildError.
QList<BankCount> BuildFromSource(const QString &sourceDir, const QString &dataDir, bool keepScores);
// The same from a source in memory.
void BuildDatabases(const Source &source, const QString &dataDir, bool keepScores);

// Reads the banks and the settings row back (texts decoded). Throws BuildError.
Source ReadDatabases(const QString &dataDir);
// Writes `source` as a source folder (settings.json, <bank>/bank.json, questions.csv, pictures/).
void WriteSource(const Source &source, const QString &outDir);

} // namespace tiku::bank
