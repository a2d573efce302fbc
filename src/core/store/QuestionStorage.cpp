#include "store/QuestionStorage.h"

#include "platform/Database.h"
#include "store/AnswerLog.h"
#include "store/HistoryTally.h"
#include "store/Schema.h"

namespace tiku {

namespace {

// Runs `steps` in one transaction: a bank is upgraded whole or not at all.
// The flags of the bank's last session, from a table holding havesel beside each question.
QString carryFlags(const QString &table, const QString &from)
{
    return QStringLiteral("insert into %1(id, tx, havesel, da) select id, tx, 1, da from %2 where havesel=1")
        .arg(schema::questionFlags(table), from);
}

// The one-table form: texts, history and flag in one row per question.
void splitQuestionTable(DbConnection &bank, const QString &table)
{
    const QString unsplit = table + QStringLiteral("_unsplit");
    bank.inTransaction([&] {
        bank.execute(QStringLiteral("alter table %1 rename to %2").arg(table, unsplit));
        for (const QString &sql : schema::createQuestionTables(table))
            bank.execute(sql);
        bank.execute(QStringLiteral("insert into %1(id, zh, th, tx, da, bz, selnum, rightnum) "
                                    "select id, zh, th, tx, da, bz, selnum, rightnum from %2")
                         .arg(schema::questionRows(table), unsplit));
        bank.execute(QStringLiteral("insert into %1(id, tm, A, B, C, D, E, jx, zsd, pic) "
                                    "select id, tm, A, B, C, D, E, jx, zsd, pic from %2")
                         .arg(schema::questionTexts(table), unsplit));
        bank.execute(carryFlags(table, unsplit));
        for (const QString &sql : schema::createQuestionViews(table))
            bank.execute(sql);
        bank.execute(QStringLiteral("drop table ") + unsplit);
    });
}

// The view over rows and texts with the flag in the rows.
void moveFlagsOutOfRows(DbConnection &bank, const QString &table)
{
    const QString rows = schema::questionRows(table);
    bank.inTransaction([&] {
        bank.execute(QStringLiteral("drop view ") + table); // and its triggers
        for (const QString &index : {QStringLiteral("_session"), QStringLiteral("_sessionkey")})
            bank.execute(QStringLiteral("drop index if exists ") + table + index);
        bank.execute(schema::createFlagTable(table));
        bank.execute(carryFlags(table, rows));
        bank.execute(QStringLiteral("alter table %1 drop column havesel").arg(rows));
        for (const QString &sql : schema::createQuestionViews(table))
            bank.execute(sql);
    });
}

// The flags by id without their questions' keys: written anew in the session's order with the keys,
// and the views read them there.
void keyFlags(DbConnection &bank, const QString &table)
{
    const QString flags = schema::questionFlags(table);
    const QString keyless = flags + QStringLiteral("_keyless");
    bank.inTransaction([&] {
        for (const QString &view : {table, schema::flaggedQuestions(table)})
            bank.execute(QStringLiteral("drop view ") + view); // and its triggers
        bank.execute(QStringLiteral("alter table %1 rename to %2").arg(flags, keyless));
        bank.execute(schema::createFlagTable(table));
        bank.execute(QStringLiteral("insert into %1(id, tx, havesel, da) select f.id, f.tx, f.havesel, r.da "
                                    "from %2 f left join %3 r on r.id=f.id")
                         .arg(flags, keyless, schema::questionRows(table)));
        bank.execute(QStringLiteral("drop table ") + keyless); // and its index
        for (const QString &sql : schema::createQuestionViews(table))
            bank.execute(sql);
    });
}

// A bank whose flags the planner is told otherwise than kFlagStatistics (or nothing) is told so.
void ensureFlagStatistics(DbConnection &bank, const QString &table)
{
    const QString flags = schema::questionFlags(table);
    if (bank.hasTable(QStringLiteral("sqlite_stat1"))
        && bank.scalar(QStringLiteral("select stat from sqlite_stat1 where tbl=? and idx=?"), {flags, flags}).toString()
               == schema::kFlagStatistics)
        return;
    bank.inTransaction([&] { DescribeFlags(bank, table); });
    bank.execute(QStringLiteral("analyze sqlite_schema")); // reads the statistics again
}

} // namespace

void DescribeFlags(DbConnection &bank, const QString &table)
{
    const QString flags = schema::questionFlags(table);
    if (!bank.hasTable(QStringLiteral("sqlite_stat1")))
        bank.execute(QStringLiteral("analyze ") + flags); // makes the table
    bank.execute(QStringLiteral("delete from sqlite_stat1 where tbl=?"), {flags});
    bank.execute(QStringLiteral("insert into sqlite_stat1(tbl, idx, stat) values(?, ?, ?)"),
                 {flags, flags, schema::kFlagStatistics});
}

void EnsureQuestionStorage(DbConnection &bank, const QString &table)
{
    const QString kind =
        bank.scalar(QStringLiteral("select type from sqlite_master where name=? collate nocase"), {table}).toString();
    if (kind == QLatin1String("table"))
        splitQuestionTable(bank, table);
    else if (kind == QLatin1String("view") && !bank.hasTable(schema::questionFlags(table)))
        moveFlagsOutOfRows(bank, table);
    else if (kind == QLatin1String("view")
             && !bank.columns(schema::questionFlags(table)).contains(QStringLiteral("da")))
        keyFlags(bank, table);
    const QString rows = schema::questionRows(table);
    const QString indexList =
        QStringLiteral("select group_concat(name) from sqlite_master where type='index' and tbl_name=?");
    const QString before = bank.scalar(indexList, {rows}).toString();
    for (const QString &sql : schema::createQuestionIndexes(table))
        bank.execute(sql);
    if (bank.scalar(indexList, {rows}).toString() != before)
        bank.execute(QStringLiteral("analyze ") + rows);
    ensureFlagStatistics(bank, table);
    historytally::Ensure(bank, table);
    answerlog::Ensure(bank, table);
}

} // namespace tiku
