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
