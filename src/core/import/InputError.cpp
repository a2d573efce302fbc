/*
 * Builds an error text that places a problem in a file, keeping the place and the message apart
 * besides the combined text.
 */
#include "import/InputError.h"

namespace tiku {

namespace {
QString place(const QString &file, int line, const QString &column)
{
    QString where = file;
    // A line of 0 or less means unknown and is left out, e.g. book.csv: 文件是空的.
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    if (!column.isEmpty())
        where += QStringLiteral(": 列 %1").arg(column);
    return where;
}
} // namespace

QString InputError::format(const QString &file, int line, const QString &column, const QString &message)
{
    return place(file, line, column) + QStringLiteral(": ") + message;
}

InputError::InputError(const QString &file, int line, const QString &column, const QString &message)
    : std::runtime_error(format(file, line, column, message).toStdString()),
      where_(place(file, line, column)),
      message_(message)
{
}

} // namespace tiku
