#pragma once
// Reading one sheet of an Excel workbook (.xlsx) row by row.

#include "import/CsvFile.h"

#include <QString>
#include <functional>

namespace tiku {

// Hands each row of the sheet `sheet` (the first when empty) to `onRow` with its row number,
// cells by column (A first), as the sheet's XML is read; only the shared strings are held.
// Texts of shared and inline strings, numbers as written. Throws InputError.
void ReadXlsxSheet(const QString &path, const QString &sheet, const std::function<void(const CsvRow &)> &onRow);

} // namespace tiku
