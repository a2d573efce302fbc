#include "exam/TestSession.h"

#include "exam/TestScoring.h"
#include "platform/Database.h"
#include "practice/PracticeRules.h"
#include "session/Connections.h"
#include "session/ScoreRecord.h"
#include "session/SessionState.h"

#include <QHash>

namespace tiku {

TestSession::TestSession(SessionState &state)
    : SessionCursor(state),
      total_(state.ExamMinutes * 60),
      submitAfter_(state.SubmitAfterMinutes * 60),
      remaining_(total_),
      startMs_(state.Clock->steadyMs()),
      spentMs_(std::max(0, state.Questions.count()), 0),
      arrivedMs_(startMs_)
{
    paper_ = runningpaper::FromSession(s_, total_, submitAfter_);
    keep([this](DbConnection &scores) { runningpaper::Store(scores, paper_); });
    kept_ = !keepFailure_;
}

TestSession::TestSession(SessionState &state, const RunningPaper &stored)
    : SessionCursor(state),
      total_(stored.totalSeconds),
      submitAfter_(stored.submitAfterSeconds),
      remaining_(stored.remainingSeconds()),
      startMs_(state.Clock->steadyMs() - qint64(stored.usedSeconds) * 1000),
      spentMs_(std::max(0, state.Questions.count()), 0),
      arrivedMs_(state.Clock->steadyMs())
{
    // Stored anew: the questions' positions are those of the paper as reopened. Each keeps the seconds
    // it was shown before, found by question as its answer was.
    paper_ = runningpaper::FromSession(s_, total_, submitAfter_);
    paper_.usedSeconds = stored.usedSeconds;
    QHash<qint64, int> shown;
    for (qsizetype i = 0; i < stored.ids.size(); ++i)
        shown.insert(stored.ids[i], stored.seconds.value(i));
    for (qsizetype i = 0; i < paper_.ids.size() && i < qsizetype(spentMs_.size()); ++i)
        spentMs_[i] = qint64(shown.value(paper_.ids[i])) * 1000;
    paper_.seconds = shownSeconds();
    keep([this](DbConnection &scores) { runningpaper::Store(scores, paper_); });
    kept_ = !keepFailure_;
}

template <typename Write> void TestSession::keep(Write write)
{
    try {
        // Opened for each write, as every use of score.dat is: a file moved or replaced meanwhile is not written.
        DbConnection scores(ScoreDbPath(s_));
        write(scores);
    } catch (const DbError &e) {
        if (!keepFailure_)
            keepFailure_ = e.failure();
    }
}

std::optional<Failure> TestSession::takeKeepFailure()
{
    if (!keepFailure_ || keepFailureTold_)
        return std::nullopt;
    keepFailureTold_ = true;
    return keepFailure_;
}

void TestSession::record(const QString &shownAnswer)
{
    if (!atQuestion())
        return;
    const int at = position();
    s_.Questions.setAnswer(at, shownAnswer);
    // The time since the question was shown goes to it, however often the user comes back to it.
    const qint64 now = s_.Clock->steadyMs();
    if (!handedIn_ && at <= int(spentMs_.size()))
        spentMs_[at - 1] += now - arrivedMs_;
    arrivedMs_ = now;
    if (!kept_)
        return;
    const int used = std::min(elapsedSeconds(), total_);
    const int seconds = at <= int(spentMs_.size()) ? wholeSeconds(spentMs_[at - 1]) : 0;
    keep([&](DbConnection &scores) {
        runningpaper::StoreAnswer(scores, at, shownAnswer, seconds, used, s_.Clock->now());
    });
}

void TestSession::leave(Move move, const QString &shownAnswer)
{
    record(shownAnswer);
    Recordset &rs = s_.Questions.rows();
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

QList<int> TestSession::shownSeconds() const
{
    QList<int> seconds;
    seconds.reserve(qsizetype(spentMs_.size()));
    for (const qint64 ms : spentMs_)
        seconds << wholeSeconds(ms);
    return seconds;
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
    record(shownAnswer);   // before the paper is in: the last question's time counts
    handInAllowed_ = true; // a review goes back to the result screen at any time
    HandInResult result;
    if (handedIn_)
        return result;
    handedIn_ = true;
    result.first = true;
    timeUsed_ = ClockText(total_ - remaining_);
    score_ = ScorePaper(s_, s_.Questions.keys(), s_.Questions.answers());
    // Marked before and after the answer history, which lies in the other file: a kill between the
    // two leaves a paper whose history the next start looks for in the answer log.
    paper_.stage = RunningPaper::Stage::HandingIn;
    paper_.usedSeconds = total_ - remaining_;
    paper_.score = score_;
    paper_.answers = s_.Questions.answers();
    paper_.answered = paper_.answeredCount();
    paper_.timeUsed = timeUsed_;
    paper_.handInAt = s_.Clock->now();
    paper_.touched = paper_.handInAt;
    storeStage();
    try {
        answered_ += UpdateTestStatistics(s_, shownSeconds());
    } catch (const DbError &e) {
        result.saveFailure = e.failure();
    }
    paper_.stage = RunningPaper::Stage::HandedIn;
    paper_.answered = answered_;
    storeStage();
    return result;
}

void TestSession::storeStage()
{
    if (kept_)
        keep([this](DbConnection &scores) { runningpaper::StoreStage(scores, paper_); });
}

void TestSession::review(int position)
{
    if (position >= 1 && position <= passSize())
        s_.Questions.rows().moveTo(position);
}

int TestSession::rightCount() const
{
    return RightCount(s_.Questions.keys(), s_.Questions.answers());
}

bool TestSession::allRight() const
{
    return rightCount() >= s_.Questions.count();
}

QStringList TestSession::resultItems() const
{
    return ResultItems(s_.Questions.keys(), s_.Questions.answers());
}

std::optional<Failure> TestSession::finish()
{
    if (finished_)
        return std::nullopt;
    const ScoreRow row = scoreRow();
    try {
        DbConnection scores(ScoreDbPath(s_));
        runningpaper::Finish(scores, row); // the row and the kept paper's removal together
    } catch (const DbError &e) {
        return e.failure();
    }
    close();
    return std::nullopt;
}

void TestSession::abandon()
{
    if (finished_)
        return;
    if (kept_)
        keep([](DbConnection &scores) { runningpaper::Remove(scores); });
    close();
}

void TestSession::close()
{
    finished_ = true;
    CloseBankDb(s_); // the paper goes with it
}

ScoreRow TestSession::scoreRow() const
{
    return SessionScoreRow(s_, answered_, score_, CorrectedScore(s_, s_.Questions.keys(), s_.Questions.answers()),
                           timeUsed_);
}

} // namespace tiku
