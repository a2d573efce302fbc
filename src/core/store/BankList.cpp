#include "store/BankList.h"

#include "platform/Database.h"
#include "store/HistoryTally.h"
#include "store/Schema.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace tiku {

QList<BankIdentity> ListBanks(DbConnection &bank)
{
    const bool hasSubject =
        bank.columns(schema::kBankListTable).contains(QStringLiteral("subject"), Qt::CaseInsensitive);
    QList<BankIdentity> banks;
    for (const QVariantList &row :
         bank.query(QStringLiteral("select tbn, tablename, title, %1 from tiku_banks order by rowid")
                        .arg(hasSubject ? QStringLiteral("subject") : QStringLiteral("''")))
             .rows)
        banks << BankIdentity{row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString()};
    return banks;
}

void EnsureBankList(DbConnection &bank)
{
    if (!bank.hasTable(schema::kBankListTable))
        bank.execute(schema::kCreateBankListTable);
    else if (!bank.columns(schema::kBankListTable).contains(QStringLiteral("subject"), Qt::CaseInsensitive))
        bank.execute(schema::kAddBankSubject);
}

QString TableNameProblem(const QString &table)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(table).hasMatch())
        return QStringLiteral("表名只能由字母、数字和下划线组成，且不以数字开头");
    const QByteArray name = table.toUtf8();
    if (sqlite3_keyword_check(name.constData(), int(name.size())))
        return QStringLiteral("表名 %1 是 SQL 关键字").arg(table);
    if (table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
        return QStringLiteral("以 sqlite_ 开头的名字由 SQLite 保留");
    for (const QString &reserved : {schema::kChapterTable, schema::kBankListTable})
        if (table.compare(reserved, Qt::CaseInsensitive) == 0)
            return QStringLiteral("表名 %1 已被程序占用").arg(table);
    for (const QString &suffix : schema::kQuestionIndexSuffixes + schema::kQuestionTableSuffixes)
        if (table.endsWith(suffix, Qt::CaseInsensitive))
            return QStringLiteral("表名不能以 %1 结尾（程序的索引和数据表以此命名）").arg(suffix);
    return {};
}

void AddChapters(DbConnection &bank, const QString &code, const QStringList &chapters)
{
    for (const QString &chapter : chapters)
        bank.execute(QStringLiteral("insert into zhang(zjh, tbn) values(?,?)"), {chapter, code});
}

void AddBank(DbConnection &bank, const BankIdentity &info, BankIndexes indexes)
{
    bank.execute(QStringLiteral("insert into tiku_banks(tbn, tablename, title, subject) values(?,?,?,?)"),
                 {info.code, info.table, info.title, info.subject});
    for (const QString &sql : schema::createQuestionTable(info.table))
        bank.execute(sql);
    if (indexes == BankIndexes::WithTables)
        AddBankIndexes(bank, info.table);
}

void AddBankIndexes(DbConnection &bank, const QString &table)
{
    for (const QString &index : schema::createQuestionIndexes(table))
        bank.execute(index);
}

void DropBank(DbConnection &bank, const BankIdentity &info)
{
    // Views first: their triggers name the tables. Earlier forms of a bank held plain tables.
    const QStringList names = {info.table,
                               schema::flaggedQuestions(info.table),
                               schema::questionRows(info.table),
                               schema::questionTexts(info.table),
                               schema::questionFlags(info.table),
                               historytally::tableOf(info.table)};
    for (const QString &name : names) {
        if (bank.isView(name))
            bank.execute(QStringLiteral("drop view %1").arg(name));
        else if (bank.hasTable(name))
            bank.execute(QStringLiteral("drop table %1").arg(name));
    }
    bank.execute(QStringLiteral("delete from zhang where tbn=?"), {info.code});
    bank.execute(QStringLiteral("delete from tiku_banks where tbn=?"), {info.code});
}

void RemoveBank(const QString &bankFile, const QString &code)
{
    DbConnection bank(bankFile, DbConnection::Mode::OpenExisting, DbConnection::Journal::Unchanged);
    for (const BankIdentity &info : ListBanks(bank)) {
        if (info.code != code)
            continue;
        bank.inTransaction([&] { DropBank(bank, info); });
        return;
    }
    throw DbError(Failure{FailureKind::Refused, bankFile, QStringLiteral("没有代码为 %1 的题库").arg(code)});
}

} // namespace tiku
