#pragma once
// A question's memory state from its history: the answers its counters held before its answers
// were logged, then each logged answer in time order.

#include "memory/Fsrs.h"

#include <span>

namespace tiku::memory {

struct LoggedAnswer {
    qint64 day = 0; // Julian day number of the local day
    bool right = false;
};

// The local day of a moment (seconds since 1970 UTC) at `utcOffsetSeconds` east of UTC.
qint64 DayOf(qint64 epochSeconds, int utcOffsetSeconds);

// The starting state of a question answered `answered` times, `right` of them right, known only by
// its counters, as of `day`: never answered, no state; more wrong than right, the state of one wrong
// answer the day before, so due on `day`; otherwise the state after `right` right answers, each given
// on the day the one before made it due, the last of them on `day`.
std::optional<MemoryState> StartingState(const Fsrs &model, int answered, int right, qint64 day);

// The state after `answers` (in time order) on top of the counted history, which starts on the day
// of the first logged answer, or on `today` when none is logged.
std::optional<MemoryState> FoldAnswers(const Fsrs &model, int countedAnswered, int countedRight,
                                       std::span<const LoggedAnswer> answers, qint64 today);

} // namespace tiku::memory
