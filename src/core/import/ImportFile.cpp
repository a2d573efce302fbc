/*
 * Opens a candidate's file by its suffix and feeds every question to the caller's callbacks.
 * Spreadsheets and CSV go through TableRows, whose first non-blank row becomes the header. A
 * header without a question or answer column throws; otherwise onStart learns of an id column
 * before any record. A .txt file is taken as a tab- or comma-separated table when its first
 * non-blank line reads as a header, and as Word text otherwise.
 */
#include "import/ImportFile.h"

#include "import/CsvFile.h"
#include "import/ImportColumns.h"
#include "import/InputError.h"
#include "import/TextLines.h"
#include "import/WordText.h"
#include "import/XlsxSheet.h"

#include <QFileInfo>
#include <optional>

namespace tiku {

namespace {

bool isBlank(const QStringList &cells)
{
    // An empty row counts as blank too.
    return std::all_of(cells.begin(), cells.end(), [](const QString &c) { return QStringView(c).trimmed().isEmpty(); });
}

// Rows of a table: the first row that is not blank is the header.
class TableRows {
public:
    TableRows(const QString &path, const std::function<void(bool)> &onStart,
              const std::function<void(const ImportRecord &)> &onRecord)
        : path_(path), onStart_(onStart), onRecord_(onRecord)
    {
    }
    void row(const CsvRow &row)
    {
        // Blank rows are skipped anywhere, yet later records keep their own row numbers from the
        // file.
        if (isBlank(row.fields))
            return;
        if (!columns_) {
            columns_.emplace(row.fields);
            if (const auto missing = columns_->missing())
                throw InputError(path_, row.line, {}, *missing);
            onStart_(columns_->has(ImportColumn::Id));
            return;
        }
        onRecord_(columns_->record(row.fields, row.line));
    }
    void finish() const
    {
        if (!columns_)
            throw InputError(path_, 0, {}, QStringLiteral("文件是空的"));
    }

private:
    QString path_;
    // References to ReadImportFile's callback parameters, which outlive the reader.
    const std::function<void(bool)> &onStart_;
    const std::function<void(const ImportRecord &)> &onRecord_;
    std::optional<ImportColumns> columns_;
};

// The first line that is not blank, to tell a table from text.
QString firstLine(const QString &path)
{
    // Throwing Found stops the read at the first non-blank line; an InputError from ReadTextLines
    // still reaches the caller.
    struct Found {};
    QString first;
    try {
        ReadTextLines(path, [&](const QString &line, int) {
            if (!line.trimmed().isEmpty()) {
                first = line;
                throw Found{};
            }
        });
    } catch (const Found &) {
    }
    return first;
}

} // namespace

void ReadImportFile(const QString &path, const QString &sheet, const std::function<void(bool numbered)> &onStart,
                    const std::function<void(const ImportRecord &)> &onRecord)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw InputError(path, 0, {}, QStringLiteral("文件不存在"));
    const QString suffix = info.suffix().toLower();
    TableRows table(path, onStart, onRecord);
    const auto row = [&](const CsvRow &r) { table.row(r); };
    if (suffix == u"xlsx") {
        ReadXlsxSheet(path, sheet, row);
    } else if (suffix == u"csv") {
        ReadCsvFile(path, row);
    } else if (suffix == u"txt") {
        const QString first = firstLine(path);
        // Tab is tried before comma; a line of 题干, a tab and 答案 splits into two known names.
        if (ImportColumns(first.split(u'\t')).isTable()) {
            ReadCsvFile(path, row, '\t');
        } else if (ImportColumns(first.split(u',')).isTable()) {
            ReadCsvFile(path, row);
        } else {
            // Word text carries no id column, and returning skips table.finish(), which would
            // report an empty file since no header was read.
            onStart(false);
            ReadWordText(path, onRecord);
            return;
        }
    } else {
        throw InputError(path, 0, {},
                         QStringLiteral("不认识的文件类型“.%1”（应为 .xlsx、.csv 或 .txt）").arg(info.suffix()));
    }
    table.finish();
}

} // namespace tiku
