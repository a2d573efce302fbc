#pragma once
// Opening and closing the two database files held by the session.

#include <QString>

namespace tiku {

struct SessionState;

QString BankDbPath(const SessionState &s);
QString ScoreDbPath(const SessionState &s);

// Each opens a new connection, replacing (and so closing) any previous one. Throw DbError.
void OpenBankDb(SessionState &s);
void CloseBankDb(SessionState &s);
void OpenScoreDb(SessionState &s);
void CloseScoreDb(SessionState &s);

} // namespace tiku
