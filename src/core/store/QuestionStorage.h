#pragma once
// Keeps a bank's question table in the form this build reads and writes quickly.

#include <QString>

namespace tiku {

class DbConnection;

// A bank that holds `table` as one table (as banks were written before) is split into the view
// and its two tables, every question and its history kept; then whatever index is missing is
// created and the planner's statistics, which choose among them, refreshed. Throws DbError.
void EnsureQuestionStorage(DbConnection &bank, const QString &table);

} // namespace tiku
