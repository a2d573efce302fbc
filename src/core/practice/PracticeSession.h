#pragma once
// A running practice, from its first question to its score row: the current question,
// judging with the history written into the bank at the first attempt of a pass,
// the first-right rate, redo passes over what is not yet right, the clock, and the end.
// The practice boards show what it holds and forward what the user does.

#include "errors/Failure.h"
#include "session/SessionCursor.h"

#include <QString>
#include <optional>

namespace tiku {

struct SessionState;

struct Verdict {
    bool right = false;
    bool answeredBefore = false;
    // Set when the history could not be written; the answer is judged all the same.
    std::optional<Failure> saveFailure;
};

class PracticeSession : public SessionCursor {
public:
    explicit PracticeSession(SessionState &state) : SessionCursor(state) {}

    // Flags and opens the questions the selection planned; false when there are none after all.
    // Sets whether the picture board is needed. Throws DbError.
    static bool build(SessionState &state);

    // The board shows the current question now: its answer's seconds count from here.
    void questionShown();
    // Judges `answer` for the current question and counts the first attempt of the pass.
    Verdict answer(const QString &answer);
    // First attempts of the passes so far, and those answered right.
    int firstAttempts() const { return firstAttempts_; }
    int firstRight() const { return firstRight_; }
    int firstRightRate() const;
    bool allRight() const;

    // Moves on; false when the pass is over (the cursor past the last question).
    bool next();
    // Reopens the questions still to be learnt; false when none is left. Throws DbError.
    bool startRedoPass();

    void tick() { ++elapsed_; }
    int elapsedSeconds() const { return elapsed_; }

    // Writes the score row and releases the bank; once only. On a failure nothing is written and
    // the practice stays open, to try again or to abandon.
    std::optional<Failure> finish();
    // Ends the practice without a score row.
    void abandon();
    bool finished() const { return finished_; }

private:
    void recordFirstAttempt(bool right, const QString &answer);

    // Seconds spent on one answer at most: longer, the candidate was away.
    static constexpr qint64 kLongestAnswerSeconds = 30 * 60;

    int elapsed_ = 0;
    int firstAttempts_ = 0;
    int firstRight_ = 0;
    bool finished_ = false;
    qint64 shownAtMs_ = -1; // steady clock; -1 before a question is shown
};

} // namespace tiku
