#include "builders/TestBuilder.h"

#include "builders/PracticeBuilder.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"

namespace tiku {

void ResetSelection(SessionState &s)
{
    s.QuestionRs.reset();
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
    s.QuestionCount = OpenFlaggedQuestions(s);
    s.TestSubmitted = false;
    s.ScoreValue = 0;
    s.CorrectedValue = 0;
    s.AnsweredCount = 0;
    s.TimeUsedText.clear();
    if (s.QuestionCount == 0) {
        s.QuestionRs.reset();
        return false;
    }
    return true;
}

} // namespace tiku
