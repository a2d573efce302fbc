#pragma once

#include "bank/BankSource.h"

namespace tiku::bank {

// Reads and checks a whole source folder. The first problem found throws SourceError.
Source ReadSource(const QString &sourceDir);

// The CSV header names, in the order tiku-bank writes them.
extern const QStringList kQuestionCsvColumns;

} // namespace tiku::bank
