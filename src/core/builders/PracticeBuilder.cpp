#include "builders/PracticeBuilder.h"

#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/QuestionRecord.h"
#include "store/QuestionType.h"

namespace tiku {

int OpenFlaggedQuestions(SessionState &s, const QString &order)
{
    s.QuestionRs.reset();
    s.QuestionRs = std::make_unique<Recordset>(*s.BankConn, selectionsql::sessionSource(s.Bank.table),
                                               selectionsql::sessionTail(order));
    const int rows = s.QuestionRs->recordCount();
    s.UserAnswer = QStringList(rows, QString());
    // Every row's key in one read, rather than row by row: a session may hold tens of thousands.
    s.AnswerKey = s.QuestionRs->columnTexts(questioncolumns::kKey);
    s.QuestionRs->moveFirst();
    return rows;
}

void ClearSessionFlags(SessionState &s)
{
    s.BankConn->execute(selectionsql::clearSessionFlags(s.Bank.table));
}

void LoadAnswerKeyRow(SessionState &s)
{
    s.AnswerKey[s.QuestionRs->absolutePosition() - 1] = s.QuestionRs->field(questioncolumns::kKey).toString();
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
    s.QuestionRs.reset();
    QList<int> types;
    for (int i = 0; i < 5; ++i) {
        if (s.PlanCount[i] <= 0)
            continue;
        types << i;
        if (isSelfAssessed(kQuestionTypes[i]))
            s.UsePictureBoard = true;
    }
    FlagSession(s, selectionsql::sessionSelection(types, s.ChapterFilter, s.HistoryFilter));
    s.PracticeRightCount = 0;
    s.QuestionCount = OpenFlaggedQuestions(s, s.PracticeOrder);
    if (s.QuestionCount == 0) {
        s.QuestionRs.reset();
        return false;
    }
    return true;
}

void RedoWrongQuestions(SessionState &s)
{
    OpenFlaggedQuestions(s, s.PracticeOrder);
}

} // namespace tiku
