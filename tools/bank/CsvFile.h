#pragma once
// RFC 4180 tables over libcsv, with the line each row starts on (for error messages).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tiku::bank {

struct CsvRow {
    int line = 0;
    QStringList fields;
};

// Parses `text`; a malformed file throws SourceError naming `fileName` and the line.
QList<CsvRow> ParseCsv(const QString &text, const QString &fileName);
// Writes rows as UTF-8 CSV, every field quoted, lines ended by CRLF.
QByteArray WriteCsv(const QList<QStringList> &rows);

// A text file's contents: UTF-8 (with or without BOM), or else GB18030 as Chinese
// spreadsheet programs save it. Throws SourceError when it is neither.
QString DecodeSourceText(const QByteArray &bytes, const QString &fileName);

} // namespace tiku::bank
