#pragma once
// Which bank the user works on: the banks as the program offers them, and the one remembered.

#include "banks/BankIdentity.h"

#include <QList>

namespace tiku {

class DbConnection;

// The bank of this build, as the program knew it before a file could hold several.
BankIdentity BankOfThisBuild();

// Every bank the file lists, in the order they were added, each with a subject to show (its title
// when it has none); a file from before the list holds the bank of this build alone. Throws DbError.
QList<BankIdentity> ReadBankList(DbConnection &bank);

// The bank remembered in the score file, or an empty identity. Throws DbError.
QString ReadChosenBankCode(DbConnection &scores);
// Remembers `code` as the bank to open next time. Throws DbError.
void WriteChosenBankCode(DbConnection &scores, const QString &code);

// The bank whose code is `code`, else the bank of this build, else the first; empty for an empty list.
BankIdentity PickBank(const QList<BankIdentity> &banks, const QString &code);

} // namespace tiku
