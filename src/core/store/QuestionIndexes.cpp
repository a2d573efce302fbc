#include "store/QuestionIndexes.h"

#include "platform/Database.h"
#include "store/Schema.h"

namespace tiku {

void EnsureQuestionIndexes(DbConnection &bank, const QString &table)
{
    const QString indexList = QStringLiteral("select group_concat(name) from sqlite_master where type='index' and tbl_name=?");
    const QString before = bank.scalar(indexList, {table}).toString();
    for (const QString &sql : schema::createQuestionIndexes(table))
        bank.execute(sql);
    if (bank.scalar(indexList, {table}).toString() != before)
        bank.execute(QStringLiteral("analyze ") + table);
}

} // namespace tiku
