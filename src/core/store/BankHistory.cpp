#include "store/BankHistory.h"

#include "platform/Database.h"
#include "store/QuestionRecord.h"

namespace tiku {

namespace {

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QStringList questionTables(DbConnection &db, const QString &schemaName)
{
    QStringList tables;
    const QueryResult all =
        db.query(QStringLiteral("select name from %1.sqlite_master where type='table'").arg(schemaName));
    for (const QVariantList &row : all.rows) {
        const QString table = row.at(0).toString();
        const QueryResult columns =
            db.query(QStringLiteral("select name from pragma_table_info(?, ?)"), {table, schemaName});
        for (const QVariantList &c : columns.rows)
            if (c.at(0).toString().compare(questioncolumns::kAnswered, Qt::CaseInsensitive) == 0)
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
        bank.transaction();
        for (const QString &table : questionTables(bank, QStringLiteral("main"))) {
            if (!before.contains(table))
                continue;
            bank.execute(
                QStringLiteral("update main.%1 set %2=o.%2, %3=o.%3, %4=o.%4 from previous.%1 as o where o.id=%1.id")
                    .arg(quoted(table), col::kAnswered, col::kRight, col::kMarked));
        }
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
