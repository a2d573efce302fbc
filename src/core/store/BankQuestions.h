#pragma once
// A bank read back in readable form: its chapters and its questions with their texts decoded.

#include "store/PlainQuestion.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tiku {

class DbConnection;

// The captions of the bank `code`, chapter 1 first. Throws DbError.
QStringList BankChapters(DbConnection &bank, const QString &code);
// Hands each question of `table` to `onQuestion` in the order of their ids, one at a time.
// Throws DbError.
void ForEachPlainQuestion(DbConnection &bank, const QString &table,
                          const std::function<void(PlainQuestion &&)> &onQuestion);

} // namespace tiku
