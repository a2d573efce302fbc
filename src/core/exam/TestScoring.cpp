#include "exam/TestScoring.h"

#include "exam/MockExamScore.h"
#include "platform/Database.h"
#include "rules/AnswerJudging.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "store/QuestionRecord.h"

#include <cmath>

namespace tiku {

namespace {
bool isRight(const SessionState &s, int index)
{
    return IsRightAnswer(s.UserAnswer.value(index), s.AnswerKey.value(index));
}
} // namespace

int RightCount(const SessionState &s)
{
    int right = 0;
    for (int i = 0; i < s.QuestionCount; ++i)
        right += isRight(s, i) ? 1 : 0;
    return right;
}

int PercentScore(const SessionState &s)
{
    if (s.QuestionCount <= 0)
        return 0;
    return static_cast<int>(std::floor(static_cast<double>(RightCount(s)) / s.QuestionCount * 100));
}

float ScorePaper(const SessionState &s)
{
    // The one place where the kind of test chooses its rule.
    return s.IsFullExam ? MockExamScore(s) : static_cast<float>(PercentScore(s));
}

float CorrectedScore(const SessionState &s)
{
    return RightCount(s) >= s.QuestionCount ? 100.0f : ScorePaper(s);
}

void UpdateTestStatistics(SessionState &s, const std::vector<int> &secondsSpent)
{
    namespace col = questioncolumns;
    Recordset &rs = *s.QuestionRs;
    int answered = 0;
    QList<AnsweredQuestion> logged;
    const AnswerMode mode = s.IsFullExam ? AnswerMode::MockExam : AnswerMode::ChapterTest;
    s.BankConn->transaction();
    try {
        rs.moveFirst();
        for (int i = 0; i < s.QuestionCount && !rs.eof(); ++i, rs.moveNext()) {
            if (s.UserAnswer.value(i).isEmpty())
                continue;
            ++answered;
            rs.setField(col::kAnswered, rs.field(col::kAnswered).toInt() + 1);
            if (isRight(s, i))
                rs.setField(col::kRight, rs.field(col::kRight).toInt() + 1);
            logged.append({rs.field(QStringLiteral("id")).toLongLong(), s.Clock->now(), isRight(s, i),
                           s.UserAnswer.value(i), i < int(secondsSpent.size()) ? secondsSpent[i] : 0, mode});
        }
        rs.moveFirst(); // writes the last counters
        answerlog::Append(*s.BankConn, s.Bank.table, s.Plan.model(), logged);
        s.BankConn->commit();
    } catch (const DbError &) {
        rs.cancelUpdate();
        s.BankConn->rollback();
        rs.moveFirst();
        throw;
    }
    s.AnsweredCount += answered;
}

QStringList ResultItems(const SessionState &s)
{
    QStringList items;
    items.reserve(s.QuestionCount);
    for (int i = 0; i < s.QuestionCount; ++i)
        items << QString::number(i + 1) + (isRight(s, i) ? QStringLiteral("√") : QStringLiteral("×"));
    return items;
}

} // namespace tiku
