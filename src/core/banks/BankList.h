#pragma once
// The banks a bank file holds, and which of them the user works on.

#include "banks/BankIdentity.h"

#include <QList>

namespace tiku {

class DbConnection;

// The bank of this build, as the program knew it before a file could hold several.
BankIdentity BankOfThisBuild();

// Every bank the file lists, in the order they were added; a file from before the list holds the
// bank of this build alone. Throws DbError.
QList<BankIdentity> ReadBankList(DbConnection &bank);

// The bank remembered in the score file, or an empty identity. Throws DbError.
QString ReadChosenBankCode(DbConnection &scores);
// Remembers `code` as the bank to open next time. Throws DbError.
void WriteChosenBankCode(DbConnection &scores, const QString &code);

// The bank whose code is `code`, else the bank of this build, else the first; empty for an empty list.
BankIdentity PickBank(const QList<BankIdentity> &banks, const QString &code);

} // namespace tiku
