#pragma once
// The banks of one bank file: their list in tiku_banks, and adding and removing a whole bank.

#include "banks/BankIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tiku {

class DbConnection;

// The banks in the order they were added; works on a file opened read-only, and on one written
// before the subject was kept (subjects then empty). Throws DbError.
QList<BankIdentity> ListBanks(DbConnection &bank);
// Gives an older file's bank list its subject column. Throws DbError.
void EnsureBankList(DbConnection &bank);

// Why `table` cannot name a bank's question table; "" when it can. Names of other banks are the
// caller's to check.
QString TableNameProblem(const QString &table);

// Built with the tables, the indexes are kept up row by row; AfterRows leaves them to
// AddBankIndexes once the questions are in. Which is cheaper depends on the writer: measure.
enum class BankIndexes { WithTables, AfterRows };
// Within the caller's transaction: the bank's row, question tables and indexes, empty.
void AddBank(DbConnection &bank, const BankIdentity &info, BankIndexes indexes = BankIndexes::WithTables);
void AddBankIndexes(DbConnection &bank, const QString &table);
// Within the caller's transaction: chapters after those the bank `code` has.
void AddChapters(DbConnection &bank, const QString &code, const QStringList &chapters);
// Within the caller's transaction: everything of the bank, its row and chapters included.
void DropBank(DbConnection &bank, const BankIdentity &info);
// Removes the bank `code` from the bank file, in one transaction; the score file is not touched.
// Throws DbError (kind Refused when there is no such bank), leaving the file as it was.
void RemoveBank(const QString &bankFile, const QString &code);

} // namespace tiku
