#include "builders/PracticeBuilder.h"

#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/QuestionRecord.h"

namespace tiku {

int OpenFlaggedQuestions(SessionState &s)
{
    s.QuestionRs.reset();
    s.QuestionRs = std::make_unique<Recordset>(*s.BankConn, s.BankTable, selectionsql::sessionTail());
    const int rows = s.QuestionRs->recordCount();
    s.UserAnswer = QStringList(rows, QString());
    s.AnswerKey.clear();
    s.AnswerKey.reserve(rows);
    // Every row's key in one read, rather than row by row: a session may hold tens of thousands.
    for (const QVariant &key : s.QuestionRs->columnValues(questioncolumns::kKey))
        s.AnswerKey << key.toString();
    s.QuestionRs->moveFirst();
    return rows;
}

void ClearSessionFlags(SessionState &s)
{
    s.BankConn->execute(selectionsql::clearSessionFlags(s.BankTable));
}

void LoadAnswerKeyRow(SessionState &s)
{
    s.AnswerKey[s.QuestionRs->absolutePosition() - 1] = s.QuestionRs->field(questioncolumns::kKey).toString();
}

bool BuildPractice(SessionState &s)
{
    s.UsePictureBoard = false;
    s.QuestionRs.reset();
    DbConnection &bank = *s.BankConn;
    ClearSessionFlags(s);
    for (int i = 0; i < 5; ++i) {
        if (s.PlanCount[i] <= 0)
            continue;
        bank.execute(selectionsql::flagPracticeType(s.BankTable, i, s.ChapterFilter, s.HistoryFilter));
        if (isSelfAssessed(kQuestionTypes[i]))
            s.UsePictureBoard = true;
    }
    s.PracticeRightCount = 0;
    s.QuestionCount = OpenFlaggedQuestions(s);
    if (s.QuestionCount == 0) {
        s.QuestionRs.reset();
        return false;
    }
    return true;
}

void RedoWrongQuestions(SessionState &s)
{
    const int firstPass = s.QuestionCount;
    OpenFlaggedQuestions(s);
    s.QuestionCount = firstPass;
}

} // namespace tiku
