#pragma once
// Turns the chapter selection into a running practice: flags the questions in the bank,
// opens them in session order and fills the answer key.

#include <QString>

namespace tiku {

struct SessionState;

// Flags and opens the practice's questions. Returns false, with nothing opened, when
// nothing is flagged after all (marked questions deleted since the counts were taken).
// Throws DbError.
bool BuildPractice(SessionState &s);
// Reopens the questions still flagged (not yet answered right) as a further pass and returns how
// many; the session's count stays the first pass's. Throws DbError.
int RedoWrongQuestions(SessionState &s);
// Flags exactly the questions meeting `selection` (a condition on the question rows) and no others,
// in one transaction. Throws DbError, leaving the flags as they were.
void FlagSession(SessionState &s, const QString &selection);
// Takes every question of the bank out of the session (havesel = 0).
void ClearSessionFlags(SessionState &s);
// Opens the flagged rows as the session's questions in session order (by `order`, see
// selectionsql::practiceOrder, then type and id). Returns the number of rows. Throws DbError.
int OpenFlaggedQuestions(SessionState &s, const QString &order = {});

} // namespace tiku
