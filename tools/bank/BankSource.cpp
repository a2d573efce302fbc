#include "bank/BankSource.h"

namespace tiku::bank {

QString SourceError::format(const QString &file, int line, const QString &column, const QString &message)
{
    QString where = file;
    if (line > 0)
        where += QStringLiteral(":%1").arg(line);
    if (!column.isEmpty())
        where += QStringLiteral(": 列 %1").arg(column);
    return where + QStringLiteral(": ") + message;
}

SourceError::SourceError(const QString &file, int line, const QString &column, const QString &message)
    : std::runtime_error(format(file, line, column, message).toStdString())
{
}

QString SummaryLine(const QList<BankCount> &banks)
{
    QStringList parts;
    // One arg() call: a title holding "%1" must not be substituted again.
    for (const BankCount &b : banks)
        parts << QStringLiteral("%1（%2）：%3 章，%4 题")
                     .arg(b.title, b.table, QString::number(b.chapters), QString::number(b.questions));
    return parts.join(QStringLiteral("；"));
}

} // namespace tiku::bank
