#include "builders/TestBuilder.h"

#include "builders/PracticeBuilder.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"

namespace tiku {

void ResetSelection(SessionState &s)
{
    s.Questions.close();
    s.Random.reseed();
    ClearSessionFlags(s);
}

bool BuildChapterTest(SessionState &s)
{
    ResetSelection(s);
    s.BankConn->execute(selectionsql::flagChapterTest(s.Bank.table, s.ChapterFilter, s.HistoryFilter));
    return OpenTestPaper(s);
}

bool OpenTestPaper(SessionState &s)
{
    if (OpenFlaggedQuestions(s) == 0) {
        s.Questions.close();
        return false;
    }
    return true;
}

} // namespace tiku
