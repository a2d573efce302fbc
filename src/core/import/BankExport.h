#pragma once
// A bank written out as an Excel sheet in the layout the import reads, so that importing it
// again gives the same questions, keys, chapters and explanations.

#include "errors/Failure.h"

#include <QString>
#include <variant>

namespace tiku {

// Writes the bank `code` of the bank file `bankFile` to `xlsxPath`; pictures go as files into a
// folder beside it (「<name>_图片」) named in the 图片 column. Returns the number of questions.
std::variant<qint64, Failure> ExportBank(const QString &bankFile, const QString &code, const QString &xlsxPath);

} // namespace tiku
