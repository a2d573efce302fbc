#pragma once
// A candidate's file, whatever its kind: an Excel sheet, a CSV or tab-separated table, or text
// copied from a Word document.

#include "import/ImportRecord.h"

#include <QString>
#include <functional>

namespace tiku {

// Reads the file at `path` (the sheet `sheet` of a workbook, the first when empty): `onStart`
// learns whether the file numbers its questions (an id column), then `onRecord` gets each
// question in order. Throws InputError for a file that cannot be read as any of these.
void ReadImportFile(const QString &path, const QString &sheet, const std::function<void(bool numbered)> &onStart,
                    const std::function<void(const ImportRecord &)> &onRecord);

} // namespace tiku
