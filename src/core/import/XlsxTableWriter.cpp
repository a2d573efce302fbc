/*
 * Writes a table into a minimal .xlsx package. The constructor writes the fixed content-type and
 * relationship parts, plus a workbook.xml naming the one sheet, as complete archive entries. It
 * then leaves the sheet entry open, so row() can stream each row's XML into it and finish() can
 * close the sheet and then the archive. Errors are sticky: fail keeps the first message, and every
 * later row() or finish() returns false. The destructor deletes the file unless finish()
 * succeeded. Callers construct, call row() any number of times, then call finish() once.
 */
#include "import/XlsxTableWriter.h"

#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace tiku {

namespace {

// The most characters a cell may hold, compared against QString::size, so counted in UTF-16 units.
constexpr qsizetype kLongestCell = 32767;

// These parts chain the package to xl/workbook.xml and then to worksheets/sheet1.xml. The names
// here must match the entry names the constructor writes.
const char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(</Types>)";
const char kPackageRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
const char kWorkbookRelations[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(</Relationships>)";

QString columnName(int column)
{
    QString name;
    // Bijective base 26, the inverse of columnOf. Trace column 54: c = 55 gives 'C', then c = 2
    // gives 'B', so "BC". Column 0 gives "A".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// XML text: escaped, and without the control characters XML cannot carry.
QByteArray xmlText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    // Characters below 0x20 other than tab, line feed and carriage return are dropped.
    for (QChar c : text)
        if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t' || c == u'\r')
            clean += c;
    return clean.toHtmlEscaped().toUtf8();
}

} // namespace

XlsxTableWriter::XlsxTableWriter(const QString &path, const QString &sheet)
    : path_(path), zip_(std::make_unique<QuaZip>(path))
{
    // On any failure here sheet_ stays null, so row() and finish() return false, with error()
    // giving the reason.
    if (!zip_->open(QuaZip::mdCreate)) {
        fail(QStringLiteral("无法创建文件 %1").arg(path));
        return;
    }
    const QByteArray workbook =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
        R"(<sheet name=")"
        + xmlText(sheet).replace('"', "&quot;") + R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    // The fixed parts are written complete before the sheet entry is opened, because the archive
    // writes one entry at a time.
    if (!put(QStringLiteral("[Content_Types].xml"), kContentTypes)
        || !put(QStringLiteral("_rels/.rels"), kPackageRelations) || !put(QStringLiteral("xl/workbook.xml"), workbook)
        || !put(QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRelations))
        return;
    sheet_ = std::make_unique<QuaZipFile>(zip_.get());
    if (!sheet_->open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("xl/worksheets/sheet1.xml")))) {
        fail(QStringLiteral("无法写入文件 %1").arg(path));
        return;
    }
    sheet_->write(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                  R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)");
}

XlsxTableWriter::~XlsxTableWriter()
{
    if (!finished_) {
        // The sheet entry is released before the archive it writes into, and both are closed
        // before the file is removed.
        sheet_.reset();
        zip_.reset();
        QFile::remove(path_);
    }
}

bool XlsxTableWriter::fail(const QString &why)
{
    if (error_.isEmpty())
        error_ = why;
    // Returning false lets callers write `return fail(...)`.
    return false;
}

bool XlsxTableWriter::put(const QString &part, const QByteArray &bytes)
{
    QuaZipFile file(zip_.get());
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(part)) || file.write(bytes) != bytes.size()) {
        return fail(QStringLiteral("无法写入文件 %1").arg(path_));
    }
    file.close();
    // The check after close catches errors that are reported only when the entry is completed.
    return file.getZipError() == 0 || fail(QStringLiteral("无法写入文件 %1").arg(path_));
}

bool XlsxTableWriter::row(const QStringList &cells)
{
    if (!sheet_ || !error_.isEmpty())
        return false;
    // Rows are numbered from 1, so the header is row 1.
    ++row_;
    QByteArray xml = "<row r=\"" + QByteArray::number(row_) + "\">";
    for (int c = 0; c < cells.size(); ++c) {
        // Empty cells are left out entirely; a reader sees a gap at that column.
        if (cells[c].isEmpty())
            continue;
        if (cells[c].size() > kLongestCell)
            return fail(QStringLiteral("第 %1 行第 %2 列超过一个单元格能容纳的 %3 个字符")
                            .arg(QString::number(row_), QString::number(c + 1), QString::number(kLongestCell)));
        // For example, c = 2 on row 5 gives "C5".
        const QByteArray reference = columnName(c).toLatin1() + QByteArray::number(row_);
        // xml:space="preserve" keeps leading and trailing spaces in the text.
        xml += "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xmlText(cells[c])
               + "</t></is></c>";
    }
    xml += "</row>";
    if (sheet_->write(xml) != xml.size())
        return fail(QStringLiteral("无法写入文件 %1").arg(path_));
    return true;
}

bool XlsxTableWriter::finish()
{
    if (!sheet_ || !error_.isEmpty())
        return false;
    sheet_->write("</sheetData></worksheet>");
    sheet_->close();
    // The sheet's error state is read before the entry object is destroyed.
    const bool sheetWritten = sheet_->getZipError() == 0;
    sheet_.reset();
    zip_->close();
    if (!sheetWritten || zip_->getZipError() != 0)
        return fail(QStringLiteral("无法写入文件 %1").arg(path_));
    // Only now will the destructor leave the file in place.
    finished_ = true;
    return true;
}

} // namespace tiku
