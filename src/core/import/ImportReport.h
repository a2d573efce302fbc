#pragma once
// What an import will do or did, as lines of text (the bank tool prints them).

#include "import/BankImport.h"

#include <QStringList>

namespace tiku {

// The counts per chapter and type, the first questions as they will be stored, and every
// question skipped with its row or line and why.
QStringList ImportPreviewLines(const ImportPreview &preview);
// Every question skipped, with its row or line and why.
QStringList ImportProblemLines(const ImportPreview &preview);
// The same after writing, headed by what became of the bank.
QStringList ImportResultLines(const ImportRequest &request, const ImportResult &result);

} // namespace tiku
