#include "builders/PracticeBuilder.h"

#include "session/SessionState.h"
#include "store/QuestionType.h"

namespace tiku {

namespace {

const QString kSessionTail = QStringLiteral(" where havesel=1  order by tx,id ");
const std::array<QString, 5> kFlagConditions = {"where tx=1 ", "where tx=2 ", "where tx=3 ", "where tx=5 ", "where tx=6 "};

// Opens the flagged rows and gives every position an empty answer and its key.
int openFlagged(SessionState &s)
{
    s.QuestionRs.reset();
    s.QuestionRs = std::make_unique<Recordset>(*s.BankConn, s.BankTable, kSessionTail);
    const int rows = s.QuestionRs->recordCount();
    s.UserAnswer = QStringList(rows, QString());
    s.AnswerKey.clear();
    s.AnswerKey.reserve(rows);
    // Every row's key in one read, rather than row by row: a session may hold tens of thousands.
    for (const QVariant &key : s.QuestionRs->columnValues(QStringLiteral("da")))
        s.AnswerKey << key.toString();
    s.QuestionRs->moveFirst();
    return rows;
}

} // namespace

void ClearSessionFlags(SessionState &s)
{
    // Only the flagged rows are rewritten: on a big bank, rewriting every row costs seconds.
    s.BankConn->execute(QStringLiteral("update ") + s.BankTable + QStringLiteral(" set havesel=0 where havesel>0"));
}

void LoadAnswerKeyRow(SessionState &s)
{
    s.AnswerKey[s.QuestionRs->absolutePosition() - 1] = s.QuestionRs->field(QStringLiteral("da")).toString();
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
        bank.execute(QStringLiteral("update ") + s.BankTable + QStringLiteral(" set havesel=1 ") + kFlagConditions[i]
                     + s.ChapterFilter + s.HistoryFilter);
        if (isSelfAssessed(kQuestionTypes[i]))
            s.UsePictureBoard = true;
    }
    s.PracticeRightCount = 0;
    s.QuestionCount = openFlagged(s);
    if (s.QuestionCount == 0) {
        s.QuestionRs.reset();
        return false;
    }
    return true;
}

void RedoWrongQuestions(SessionState &s)
{
    const int firstPass = s.QuestionCount;
    openFlagged(s);
    s.QuestionCount = firstPass;
}

} // namespace tiku
