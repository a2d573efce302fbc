#include "store/QuestionStorage.h"

#include "platform/Database.h"
#include "store/HistoryTally.h"
#include "store/Schema.h"

namespace tiku {

namespace {

void splitQuestionTable(DbConnection &bank, const QString &table)
{
    const QString unsplit = table + QStringLiteral("_unsplit");
    bank.transaction();
    try {
        bank.execute(QStringLiteral("alter table %1 rename to %2").arg(table, unsplit));
        for (const QString &sql : schema::createQuestionTable(table))
            bank.execute(sql);
        bank.execute(QStringLiteral("insert into %1(id, zh, th, tx, da, bz, havesel, selnum, rightnum) "
                                    "select id, zh, th, tx, da, bz, havesel, selnum, rightnum from %2")
                         .arg(schema::questionRows(table), unsplit));
        bank.execute(QStringLiteral("insert into %1(id, tm, A, B, C, D, E, jx, zsd, pic) "
                                    "select id, tm, A, B, C, D, E, jx, zsd, pic from %2")
                         .arg(schema::questionTexts(table), unsplit));
        bank.execute(QStringLiteral("drop table ") + unsplit);
        bank.commit();
    } catch (const DbError &) {
        bank.rollback();
        throw;
    }
}

} // namespace

void EnsureQuestionStorage(DbConnection &bank, const QString &table)
{
    const QVariant kind = bank.scalar(QStringLiteral("select type from sqlite_master where name=? collate nocase"), {table});
    if (kind.toString() == QLatin1String("table"))
        splitQuestionTable(bank, table);
    const QString rows = schema::questionRows(table);
    const QString indexList = QStringLiteral("select group_concat(name) from sqlite_master where type='index' and tbl_name=?");
    const QString before = bank.scalar(indexList, {rows}).toString();
    for (const QString &sql : schema::createQuestionIndexes(table))
        bank.execute(sql);
    if (bank.scalar(indexList, {rows}).toString() != before)
        bank.execute(QStringLiteral("analyze ") + rows);
    historytally::Ensure(bank, table);
}

} // namespace tiku
