#include "builders/PracticeBuilder.h"

#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"

namespace tiku {

namespace {

std::unique_ptr<Recordset> flaggedRows(SessionState &s, const QString &order)
{
    s.Questions.close();
    return std::make_unique<Recordset>(*s.BankConn, selectionsql::sessionSource(s.Bank.table),
                                       selectionsql::sessionTail(order));
}

} // namespace

int OpenFlaggedQuestions(SessionState &s, const QString &order)
{
    s.Questions.open(flaggedRows(s, order));
    return s.Questions.count();
}

void ClearSessionFlags(SessionState &s)
{
    s.BankConn->execute(selectionsql::clearSessionFlags(s.Bank.table));
}

void FlagSession(SessionState &s, const QString &selection)
{
    DbConnection &bank = *s.BankConn;
    // One transaction: one sync, and a failure leaves the old flags as they were.
    bank.inTransaction([&] {
        bank.execute(selectionsql::clearSessionFlags(s.Bank.table));
        bank.execute(selectionsql::setFlagsOf(s.Bank.table, selection));
    });
}

bool BuildPractice(SessionState &s)
{
    s.UsePictureBoard = false;
    s.Questions.close();
    QList<int> types;
    for (int i = 0; i < 5; ++i) {
        if (s.PlanCount[i] <= 0)
            continue;
        types << i;
        if (isSelfAssessed(kQuestionTypes[i]))
            s.UsePictureBoard = true;
    }
    FlagSession(s, selectionsql::sessionSelection(types, s.ChapterFilter, s.HistoryFilter));
    if (OpenFlaggedQuestions(s, s.PracticeOrder) == 0) {
        s.Questions.close();
        return false;
    }
    return true;
}

int RedoWrongQuestions(SessionState &s)
{
    s.Questions.reopen(flaggedRows(s, s.PracticeOrder));
    return s.Questions.rows().recordCount();
}

} // namespace tiku
