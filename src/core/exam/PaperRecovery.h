#pragma once
// What the start does with a test that did not end (see RunningPaper.h): a paper handed in gets
// its score row, a paper still being answered is offered to go on with, to hand in or to drop.

#include "exam/RunningPaper.h"
#include "session/ScoreRecord.h"

#include <optional>

namespace tiku {

struct SessionState;

struct LeftOverPaper {
    // Not handed in: for the user to decide.
    std::optional<RunningPaper> unfinished;
    // Handed in without its score row: the row, written now.
    std::optional<ScoreRow> recorded;
};

// Looks for a paper left in score.dat. A paper handed in gets its score row at once (the answer
// history is never written twice: a hand-in cut short is finished only when the bank's answer log
// does not hold it); a paper not handed in whose bank was removed is dropped. Throws DbError.
LeftOverPaper RecoverPaper(const SessionState &s);

// Reopens `paper` as the session's paper: its bank, plan and points, its questions flagged again
// and opened in paper order with the answers given. False when none of its questions is left in
// the bank. Throws DbError.
bool ReopenPaper(SessionState &s, const RunningPaper &paper);

// Drops the paper left in score.dat. Throws DbError.
void DiscardPaper(const SessionState &s);

} // namespace tiku
