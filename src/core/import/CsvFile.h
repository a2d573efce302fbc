#pragma once
// RFC 4180 tables over libcsv, read row by row with the line each row starts on (for error messages).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tiku {

struct CsvRow {
    int line = 0; // line the row starts on
    QStringList fields;
};

// Reads the CSV file at `path` a piece at a time and hands each row to `onRow` as soon as it is
// complete, so a file of any size is read in little memory. Cells keep their blanks (RFC 4180).
// The text is UTF-8 (with or without BOM), or else GB18030 as Chinese spreadsheet programs save it:
// the first row that is not plain ASCII decides, and every later row must agree.
// A malformed file throws InputError naming the file and the line; so may `onRow`. Cells are
// separated by `delimiter` (a tab in tables copied out of a spreadsheet).
void ReadCsvFile(const QString &path, const std::function<void(const CsvRow &)> &onRow, char delimiter = ',');
// The same over bytes in memory, `fileName` naming them in messages.
QList<CsvRow> ParseCsv(const QByteArray &bytes, const QString &fileName);
// Writes rows as UTF-8 CSV, every field quoted, lines ended by CRLF.
QByteArray WriteCsv(const QList<QStringList> &rows);

} // namespace tiku
