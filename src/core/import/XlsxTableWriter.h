#pragma once
// Writing a table into a new Excel workbook (.xlsx), row by row in little memory: one sheet of
// inline strings, streamed into the archive as the rows come.

#include <QString>
#include <QStringList>
#include <memory>

class QuaZip;
class QuaZipFile;

namespace tiku {

class XlsxTableWriter {
public:
    XlsxTableWriter(const QString &path, const QString &sheet);
    ~XlsxTableWriter();
    XlsxTableWriter(const XlsxTableWriter &) = delete;
    XlsxTableWriter &operator=(const XlsxTableWriter &) = delete;

    // Cells as text; the first row is the header. False (with `error()` set) when a cell cannot
    // be written (longer than the 32,767 characters a cell holds, or the disk fails).
    bool row(const QStringList &cells);
    // Completes the file; false with `error()` set when it cannot. An unfinished file is removed.
    bool finish();
    QString error() const { return error_; }

private:
    bool put(const QString &part, const QByteArray &bytes);
    bool fail(const QString &why);

    QString path_;
    std::unique_ptr<QuaZip> zip_;
    std::unique_ptr<QuaZipFile> sheet_;
    int row_ = 0;
    bool finished_ = false;
    QString error_;
};

} // namespace tiku
