#pragma once
// A running chapter test or mock exam, from the opened paper to its score row: the current
// question, answers stored as the user leaves a question, navigation, marking, the countdown,
// the hand-in (scored and counted once), review and the end. The test board shows what it
// holds and forwards what the user does; nothing here judges before the hand-in.

#include "errors/Failure.h"
#include "exam/RunningPaper.h"
#include "session/ScoreRecord.h"
#include "session/SessionCursor.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace tiku {

struct SessionState;

// What one tick of the countdown shows and allows.
struct CountdownTick {
    QString text;               // "剩余时间 1:29:59", or "时间到！"
    bool handInAllowed = false; // "交卷" may be pressed (stays so once allowed)
    bool timeUp = false;        // the paper is to be handed in now
};

struct HandInResult {
    bool first = false; // scored and counted by this hand-in
    // Set when the answer history could not be written; the paper is handed in all the same.
    std::optional<Failure> saveFailure;
};

class TestSession : public SessionCursor {
public:
    enum class Move { First, Previous, Next, Last };

    // Starts the countdown from ExamMinutes and SubmitAfterMinutes on the paper just opened, and
    // keeps the paper in score.dat (see RunningPaper.h).
    explicit TestSession(SessionState &state);
    // Goes on with `stored`, reopened in `state` (ReopenPaper): the countdown from the seconds it had
    // used, the submission delay counted from its start as before.
    TestSession(SessionState &state, const RunningPaper &stored);

    // Stores `shownAnswer` for the question being left, then moves; the first and last
    // questions stay where they are at their ends.
    void leave(Move move, const QString &shownAnswer);
    // Stores the shown answer of the current question without moving.
    void record(const QString &shownAnswer);
    // The first failure to keep the paper in score.dat, once; the test goes on without it.
    std::optional<Failure> takeKeepFailure();

    // The countdown as of now, from the steady clock: a late tick does not lengthen the exam.
    CountdownTick tick();
    int totalSeconds() const { return total_; }
    int remainingSeconds() const { return remaining_; }
    // Seconds after the start that must have passed before the paper may be handed in.
    int submitAfterSeconds() const { return submitAfter_; }
    // "交卷" may be pressed: the submission delay has passed, or the paper is in (a review).
    bool handInAllowed() const { return handInAllowed_; }

    // Hands the paper in with the shown answer of the current question. The first hand-in
    // takes the time used, scores the paper and adds it to the answer history; later ones
    // (after a review) only store the answer.
    HandInResult handIn(const QString &shownAnswer);
    // The paper has been handed in on this board (the countdown goes on until the test ends).
    bool handedIn() const { return handedIn_; }

    // After the hand-in: the current question becomes the one at `position` (1-based).
    void review(int position);
    // The score at the hand-in (0 before it).
    float score() const { return score_; }
    // The score row the test writes at its end, as the paper is answered now.
    ScoreRow scoreRow() const;
    int rightCount() const;
    bool allRight() const;
    QStringList resultItems() const;

    // Ends the test: the corrected score (100 when all is right), the score row written, the bank
    // released. Once only. On a failure nothing is written and the test stays open, to try again
    // or to abandon.
    std::optional<Failure> finish();
    // Ends the test without a score row.
    void abandon();
    bool finished() const { return finished_; }

private:
    int elapsedSeconds() const;
    // By paper position, the whole seconds each question was shown before the hand-in.
    QList<int> shownSeconds() const;
    static int wholeSeconds(qint64 ms) { return int((ms + 500) / 1000); }
    // Runs `write` on the kept paper; a failure is noted and the test goes on.
    template <typename Write> void keep(Write write);
    void storeStage();
    void close();

    RunningPaper paper_;
    std::optional<Failure> keepFailure_;
    bool keepFailureTold_ = false;
    bool kept_ = false; // the paper is in score.dat: later writes update it

    int total_ = 0;
    int submitAfter_ = 0;
    int remaining_ = 0;
    qint64 startMs_ = 0;
    // Per paper position, the time the question was shown before the hand-in (steady clock).
    std::vector<qint64> spentMs_;
    qint64 arrivedMs_ = 0;
    // Set by the first hand-in.
    float score_ = 0;
    QString timeUsed_;
    int answered_ = 0;
    bool handInAllowed_ = false;
    bool timeUp_ = false;
    bool handedIn_ = false;
    bool finished_ = false;
};

} // namespace tiku
