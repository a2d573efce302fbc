#pragma once
// The indexes a question table needs to be quick on big banks.

#include <QString>

namespace tiku {

class DbConnection;

// Creates whatever index of `table` is missing (a bank written before it existed gets it on first
// use) and then refreshes the planner's statistics, which choose among them. Throws DbError.
void EnsureQuestionIndexes(DbConnection &bank, const QString &table);

} // namespace tiku
