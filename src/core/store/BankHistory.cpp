#include "store/BankHistory.h"

#include "platform/Database.h"
#include "store/AnswerLog.h"
#include "store/QuestionRecord.h"
#include "store/Schema.h"

namespace tiku {

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The question tables of every form: a view over its tables, or one table as older banks hold them
// (not the view of a session's questions, which has the same columns but no rows of its own).
QStringList questionTables(DbConnection &db, const QString &schemaName)
{
    QStringList tables;
    const QueryResult all = db.query(QStringLiteral("select name from %1.sqlite_master m where type='table' or "
                                                    "(type='view' and exists(select 1 from %1.sqlite_master "
                                                    "where type='table' and name=m.name||?))")
                                         .arg(schemaName),
                                     {schema::questionRows(QString())});
    for (const QVariantList &row : all.rows) {
        const QString table = row.at(0).toString();
        QStringList columns;
        for (const QVariantList &c :
             db.query(QStringLiteral("select lower(name) from pragma_table_info(?, ?)"), {table, schemaName}).rows)
            columns << c.at(0).toString();
        if (columns.contains(questioncolumns::kAnswered.toLower())
            && columns.contains(questioncolumns::kText.toLower()))
            tables << table;
    }
    return tables;
}

// Every object of `table`'s bank in the previous file, tables first: the question table or view, the
// tables made from its name and their indexes, views and triggers.
QueryResult bankObjects(DbConnection &db, const QString &table)
{
    const QString prefix = table + QLatin1Char('_');
    return db.query(QStringLiteral("select type, name, sql from previous.sqlite_master where sql is not null and "
                                   "(name=? or tbl_name=? or substr(name, 1, ?)=? or substr(tbl_name, 1, ?)=?) "
                                   "order by type<>'table', rowid"),
                    {table, table, table.size() + 1, prefix, table.size() + 1, prefix});
}

// Banks the user added (imported) are not in the new file: they come over whole, history and all.
void carryBanksOnlyThePreviousFileHas(DbConnection &bank)
{
    const QString list = schema::kBankListTable;
    if (!bank.hasTable(list)
        || bank.query(QStringLiteral("select 1 from previous.sqlite_master where name=?"), {list}).rows.isEmpty())
        return;
    QStringList shared;
    for (const QString &c : bank.columns(list))
        if (!bank.query(QStringLiteral("select 1 from pragma_table_info(?, 'previous') where name=?"), {list, c})
                 .rows.isEmpty())
            shared << quoted(c);
    const QString columns = shared.join(QStringLiteral(", "));
    const QueryResult onlyBefore =
        bank.query(QStringLiteral("select tbn, tablename from previous.%1 where tbn not in (select tbn from main.%1) "
                                  "and tablename not in (select name from main.sqlite_master)")
                       .arg(list));
    for (const QVariantList &row : onlyBefore.rows) {
        const QString code = row[0].toString();
        const QString table = row[1].toString();
        for (const QVariantList &object : bankObjects(bank, table).rows) {
            bank.execute(object[2].toString());
            if (object[0].toString() == QStringLiteral("table"))
                bank.execute(
                    QStringLiteral("insert into main.%1 select * from previous.%1").arg(quoted(object[1].toString())));
        }
        bank.execute(
            QStringLiteral("insert into main.%1(%2) select %2 from previous.%1 where tbn=?").arg(list, columns),
            {code});
        bank.execute(
            QStringLiteral("insert into main.%1 select * from previous.%1 where tbn=?").arg(schema::kChapterTable),
            {code});
    }
}

} // namespace

void CarryAnswerHistory(DbConnection &bank, const QString &previousBank)
{
    namespace col = questioncolumns;
    bank.execute(QStringLiteral("attach database ? as previous"), {previousBank});
    try {
        const QStringList before = questionTables(bank, QStringLiteral("previous"));
        QStringList logsCarried;
        bank.transaction();
        for (const QString &table : questionTables(bank, QStringLiteral("main"))) {
            if (!before.contains(table))
                continue;
            const QString target = bank.isView(table) ? schema::questionRows(table) : table;
            // Counts answered against another key or other options would mislead: they start afresh.
            QStringList same{QStringLiteral("n.%1 is o.%1").arg(col::kKey)};
            for (int i = 0; i < 5; ++i)
                same << QStringLiteral("n.%1 is o.%1").arg(col::option(i));
            const QString unchanged = same.join(QStringLiteral(" and "));
            bank.execute(QStringLiteral("update main.%1 set %4=o.%4, "
                                        "%2=case when %6 then o.%2 else %1.%2 end, "
                                        "%3=case when %6 then o.%3 else %1.%3 end "
                                        "from previous.%5 as o join main.%5 as n on n.id=o.id where o.id=%1.id")
                             .arg(quoted(target), col::kAnswered, col::kRight, col::kMarked, quoted(table), unchanged));
            // The logged answers go with the counts they are counted in.
            if (bank.isView(table) && answerlog::CopyLog(bank, table, QStringLiteral("previous"), unchanged))
                logsCarried << table;
        }
        carryBanksOnlyThePreviousFileHas(bank);
        // The study plans live in the score file, out of reach here: the default retention, until a
        // change of plan reschedules.
        for (const QString &table : logsCarried)
            answerlog::RebuildStates(bank, table, memory::Fsrs{}, QDateTime::currentDateTime());
        bank.commit();
    } catch (...) {
        bank.rollback();
        try {
            bank.execute(QStringLiteral("detach database previous"));
        } catch (const DbError &) {
        }
        throw;
    }
    bank.execute(QStringLiteral("detach database previous"));
}

} // namespace tiku
