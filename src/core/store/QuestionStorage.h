#pragma once
// Keeps a bank's question table in the form this build reads and writes quickly.

#include <QString>

namespace tiku {

class DbConnection;

// A bank in an earlier form is brought to the view over its rows, texts and flags (see
// schema::createQuestionTable), every question, its history and its session flag kept, in one
// transaction: one table per question table (as banks were first written), the view over rows
// and texts with the flag in the rows, or the flags without their questions' keys. Then whatever
// index is missing is created and the planner's statistics, which choose among them, refreshed.
// Throws DbError, leaving the bank as it was.
void EnsureQuestionStorage(DbConnection &bank, const QString &table);

// Tells the planner what schema::kFlagStatistics says of the table's flags, within the caller's
// transaction; a connection reads it when it next loads the schema.
void DescribeFlags(DbConnection &bank, const QString &table);

} // namespace tiku
