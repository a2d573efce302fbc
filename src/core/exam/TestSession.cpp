#include "exam/TestSession.h"

#include "exam/TestScoring.h"
#include "platform/Database.h"
#include "practice/PracticeRules.h"
#include "session/Connections.h"
#include "session/ScoreRecord.h"
#include "session/SessionState.h"

namespace tiku {

TestSession::TestSession(SessionState &state)
    : SessionCursor(state),
      total_(state.ExamMinutes * 60),
      submitAfter_(state.SubmitAfterMinutes * 60),
      remaining_(total_),
      startMs_(state.Clock->steadyMs())
{
}

void TestSession::record(const QString &shownAnswer)
{
    if (!atQuestion())
        return;
    s_.CurrentPos = position();
    s_.UserAnswer[s_.CurrentPos - 1] = shownAnswer;
}

void TestSession::leave(Move move, const QString &shownAnswer)
{
    record(shownAnswer);
    Recordset &rs = *s_.QuestionRs;
    switch (move) {
    case Move::First:
        rs.moveFirst();
        break;
    case Move::Previous:
        previous();
        break;
    case Move::Next:
        if (!rs.eof())
            rs.moveNext();
        if (rs.eof() && rs.recordCount() > 0)
            rs.moveLast();
        break;
    case Move::Last:
        rs.moveLast();
        break;
    }
}

// Whole seconds since the board opened, to the nearest: a tick that comes a little early or late still counts its
// second.
int TestSession::elapsedSeconds() const
{
    return static_cast<int>((s_.Clock->steadyMs() - startMs_ + 500) / 1000);
}

CountdownTick TestSession::tick()
{
    const int elapsed = elapsedSeconds();
    if (timeUp_ || elapsed >= total_) {
        // The last second is never shown as 0:00:00; the time used ends one second short, as it was always counted.
        timeUp_ = true;
        remaining_ = std::min(remaining_, std::min(total_, 1));
        return {QStringLiteral("时间到！"), handInAllowed_, true};
    }
    remaining_ = std::min(remaining_, total_ - elapsed);
    if (submitAfter_ < total_ - remaining_)
        handInAllowed_ = true;
    return {QStringLiteral("剩余时间 ") + ClockText(remaining_), handInAllowed_, false};
}

HandInResult TestSession::handIn(const QString &shownAnswer)
{
    handedIn_ = true;
    handInAllowed_ = true; // a review goes back to the result screen at any time
    record(shownAnswer);
    HandInResult result;
    if (s_.TestSubmitted)
        return result;
    result.first = true;
    s_.TestSubmitted = true;
    s_.TimeUsedText = ClockText(total_ - remaining_);
    s_.ScoreValue = ScorePaper(s_);
    try {
        UpdateTestStatistics(s_);
    } catch (const DbError &e) {
        result.saveFailure = e.failure();
    }
    return result;
}

void TestSession::review(int position)
{
    if (s_.QuestionRs && position >= 1 && position <= s_.QuestionRs->recordCount())
        s_.QuestionRs->moveTo(position);
}

int TestSession::rightCount() const
{
    return RightCount(s_);
}

bool TestSession::allRight() const
{
    return rightCount() >= s_.QuestionCount;
}

QStringList TestSession::resultItems() const
{
    return ResultItems(s_);
}

std::optional<Failure> TestSession::finish()
{
    if (finished_)
        return std::nullopt;
    s_.CorrectedValue = allRight() ? 100.0f : ScorePaper(s_);
    const ScoreRow row = SessionScoreRow(s_, s_.ScoreValue, s_.CorrectedValue, s_.TimeUsedText);
    if (std::optional<Failure> failure = AppendScoreRow(ScoreDbPath(s_), row))
        return failure;
    abandon();
    return std::nullopt;
}

void TestSession::abandon()
{
    finished_ = true;
    CloseBankDb(s_); // the paper goes with it
    s_.AnsweredCount = 0;
    s_.TestSubmitted = false;
    s_.ScoreValue = 0;
}

} // namespace tiku
