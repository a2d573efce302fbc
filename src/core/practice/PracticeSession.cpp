#include "practice/PracticeSession.h"

#include "builders/PracticeBuilder.h"
#include "platform/Database.h"
#include "practice/PracticeRules.h"
#include "rules/AnswerJudging.h"
#include "session/Connections.h"
#include "session/ScoreRecord.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"

#include <algorithm>

namespace tiku {

namespace col = questioncolumns;

bool PracticeSession::build(SessionState &state)
{
    return BuildPractice(state);
}

void PracticeSession::questionShown()
{
    shownAtMs_ = s_.Clock->steadyMs();
}

Verdict PracticeSession::answer(const QString &answer)
{
    const int at = position();
    Verdict v;
    v.answeredBefore = !s_.Questions.answer(at).isEmpty();
    s_.Questions.setAnswer(at, answer);
    v.right = IsRightAnswer(answer, s_.Questions.key(at));
    if (!v.answeredBefore) {
        try {
            recordFirstAttempt(v.right, answer);
        } catch (const DbError &e) {
            v.saveFailure = e.failure();
        }
    }
    return v;
}

void PracticeSession::recordFirstAttempt(bool right, const QString &answer)
{
    Recordset &rs = s_.Questions.rows();
    ++firstAttempts_;
    if (right) {
        ++firstRight_;
        rs.setField(col::kFlag, 0); // out of the next pass
        rs.setField(col::kRight, rs.field(col::kRight).toInt() + 1);
    }
    rs.setField(col::kAnswered, rs.field(col::kAnswered).toInt() + 1);
    const qint64 seconds =
        shownAtMs_ < 0 ? 0 : std::clamp<qint64>((s_.Clock->steadyMs() - shownAtMs_) / 1000, 0, kLongestAnswerSeconds);
    const AnsweredQuestion logged{rs.field(QStringLiteral("id")).toLongLong(),
                                  s_.Clock->now(),
                                  right,
                                  answer,
                                  int(seconds),
                                  AnswerMode::Practice};
    try {
        answerlog::Record(*s_.BankConn, s_.Bank.table, s_.Plan.model(), {logged}, [&rs] { rs.update(); });
    } catch (const DbError &) {
        rs.cancelUpdate();
        rs.moveTo(rs.absolutePosition()); // the row as the bank still holds it
        throw;
    }
}

int PracticeSession::firstRightRate() const
{
    return FirstRightRate(firstRight_, firstAttempts_);
}

bool PracticeSession::allRight() const
{
    return firstRight_ >= s_.Questions.count();
}

bool PracticeSession::next()
{
    Recordset &rs = s_.Questions.rows();
    if (!rs.eof())
        rs.moveNext();
    return !rs.eof();
}

bool PracticeSession::startRedoPass()
{
    return RedoWrongQuestions(s_) > 0;
}

std::optional<Failure> PracticeSession::finish()
{
    if (finished_)
        return std::nullopt;
    const ScoreRow row = SessionScoreRow(s_, firstAttempts_, firstRightRate(), 0, ClockText(elapsed_));
    if (std::optional<Failure> failure = AppendScoreRow(ScoreDbPath(s_), row))
        return failure;
    abandon();
    return std::nullopt;
}

void PracticeSession::abandon()
{
    finished_ = true;
    CloseBankDb(s_); // the session's recordset goes with it
}

} // namespace tiku
