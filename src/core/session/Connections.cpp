#include "session/Connections.h"

#include "session/SessionState.h"
#include "store/BankList.h"
#include "store/DataFiles.h"
#include "store/QuestionStorage.h"

namespace tiku {

QString BankDbPath(const SessionState &s)
{
    return datafiles::bank(s.ProgramDir);
}

QString ScoreDbPath(const SessionState &s)
{
    return datafiles::scores(s.ProgramDir);
}

// The session's recordset reads through the bank connection, so it goes first.
void OpenBankDb(SessionState &s)
{
    s.Questions.close();
    s.BankConn.reset();
    s.BankConn = std::make_unique<DbConnection>(BankDbPath(s));
    EnsureBankList(*s.BankConn);
    if (!s.Bank.table.isEmpty())
        EnsureQuestionStorage(*s.BankConn, s.Bank.table);
}

void CloseBankDb(SessionState &s)
{
    s.Questions.close();
    s.BankConn.reset();
}

void OpenScoreDb(SessionState &s)
{
    s.ScoreConn.reset();
    s.ScoreConn = std::make_unique<DbConnection>(ScoreDbPath(s));
}

void CloseScoreDb(SessionState &s)
{
    s.ScoreConn.reset();
}

} // namespace tiku
