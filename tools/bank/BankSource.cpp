#include "bank/BankSource.h"

namespace tiku::bank {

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
