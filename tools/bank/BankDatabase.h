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
// empty history and the settings row. Both are written to temporary files first and renamed
// over the old ones, so a failure leaves the old files as they were. Throws BuildError.
void BuildDatabases(const Source &source, const QString &dataDir, bool keepScores);

// Reads the banks and the settings row back (texts decoded). Throws BuildError.
Source ReadDatabases(const QString &dataDir);
// Writes `source` as a source folder (settings.json, <bank>/bank.json, questions.csv, pictures/).
void WriteSource(const Source &source, const QString &outDir);

} // namespace tiku::bank
