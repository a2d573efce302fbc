/*
 * Scores papers whose keys and answers are matched by position, and writes a handed-in paper into
 * the bank. Every score rests on the shared isRight test. ScorePaper picks its rule by IsFullExam,
 * and CorrectedScore defers to ScorePaper unless every answer is right. UpdateTestStatistics bumps
 * the question rows' counters and appends the answer log in one bank transaction.
 */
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
bool isRight(const QStringList &keys, const QStringList &answers, int index)
{
    // QStringList::value gives an empty string past the end, so a short answers list counts its
    // missing positions as unanswered.
    return IsRightAnswer(answers.value(index), keys.value(index));
}
} // namespace

int RightCount(const QStringList &keys, const QStringList &answers)
{
    int right = 0;
    for (int i = 0; i < keys.size(); ++i)
        right += isRight(keys, answers, i) ? 1 : 0;
    return right;
}

int PercentScore(const QStringList &keys, const QStringList &answers)
{
    if (keys.isEmpty())
        return 0;
    // The count is divided before multiplying, then floored: 3 right of 4 gives 0.75 × 100, so 75.
    // The empty check above keeps the division off zero.
    return static_cast<int>(std::floor(static_cast<double>(RightCount(keys, answers)) / keys.size() * 100));
}

float ScorePaper(const SessionState &s, const QStringList &keys, const QStringList &answers)
{
    // The one place where the kind of test chooses its rule.
    return s.IsFullExam ? MockExamScore(s, keys, answers) : static_cast<float>(PercentScore(keys, answers));
}

float CorrectedScore(const SessionState &s, const QStringList &keys, const QStringList &answers)
{
    return RightCount(keys, answers) >= keys.size() ? 100.0f : ScorePaper(s, keys, answers);
}

int UpdateTestStatistics(SessionState &s, const QList<int> &secondsSpent)
{
    namespace col = questioncolumns;
    Recordset &rs = s.Questions.rows();
    int answered = 0;
    QList<AnsweredQuestion> logged;
    const AnswerMode mode = s.IsFullExam ? AnswerMode::MockExam : AnswerMode::ChapterTest;
    try {
        s.BankConn->inTransaction([&] {
            rs.moveFirst();
            // Position i of the paper and the recordset's current row move together. The session's
            // answer() is 1-based, while the keys and answers lists are 0-based.
            for (int i = 0; i < s.Questions.count() && !rs.eof(); ++i, rs.moveNext()) {
                if (s.Questions.answer(i + 1).isEmpty())
                    continue;
                ++answered;
                rs.setField(col::kAnswered, rs.field(col::kAnswered).toInt() + 1);
                const bool right = isRight(s.Questions.keys(), s.Questions.answers(), i);
                if (right)
                    rs.setField(col::kRight, rs.field(col::kRight).toInt() + 1);
                // Entries are only collected here and appended after the loop, inside the same
                // transaction as the counters.
                logged.append({rs.field(QStringLiteral("id")).toLongLong(), s.Clock->now(), right,
                               s.Questions.answer(i + 1), secondsSpent.value(i), mode});
            }
            rs.moveFirst(); // writes the last counters
            answerlog::Append(*s.BankConn, s.Bank.table, s.Plan.model(), logged);
        });
    } catch (const DbError &) {
        // Rolled back: the counters not yet written must not be written on moving away.
        rs.cancelUpdate();
        rs.moveFirst();
        throw;
    }
    return answered;
}

QStringList ResultItems(const QStringList &keys, const QStringList &answers)
{
    QStringList items;
    items.reserve(keys.size());
    for (int i = 0; i < keys.size(); ++i)
        items << QString::number(i + 1) + (isRight(keys, answers, i) ? QStringLiteral("√") : QStringLiteral("×"));
    return items;
}

} // namespace tiku
