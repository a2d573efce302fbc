/*
 * Turns moments into local Julian day numbers and rebuilds a question's FSRS state. StartingState
 * stands in for history known only from counters. FoldAnswers then replays each logged answer on
 * top of it through Fsrs::review.
 */
#include "memory/MemoryFold.h"

namespace tiku::memory {

namespace {
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kJulianDayOf1970 = 2440588;
} // namespace

qint64 DayOf(qint64 epochSeconds, int utcOffsetSeconds)
{
    const qint64 local = epochSeconds + utcOffsetSeconds;
    // Floor division, so moments before 1970 land on the right day: local = −1 gives day −1,
    // Julian day 2440587.
    const qint64 days = local / kSecondsPerDay - (local % kSecondsPerDay < 0 ? 1 : 0);
    return kJulianDayOf1970 + days;
}

std::optional<MemoryState> StartingState(const Fsrs &model, int answered, int right, qint64 day)
{
    if (answered <= 0)
        return std::nullopt;
    // For example, 5 answered with 2 right counts as more wrong than right.
    if (answered - right > right)
        return model.review(std::nullopt, day - 1, false);
    std::optional<MemoryState> state;
    qint64 on = day;
    for (int i = 0; i < right; ++i) {
        state = model.review(state, on, true);
        on = state->dueDay;
    }
    // Moving the whole chain so its last answer falls on `day` keeps the final interval unchanged.
    const qint64 shift = day - state->lastDay;
    state->lastDay += shift;
    state->dueDay += shift;
    return state;
}

std::optional<MemoryState> FoldAnswers(const Fsrs &model, int countedAnswered, int countedRight,
                                       std::span<const LoggedAnswer> answers, qint64 today)
{
    std::optional<MemoryState> state =
        StartingState(model, countedAnswered, countedRight, answers.empty() ? today : answers.front().day);
    for (const LoggedAnswer &a : answers)
        state = model.review(state, a.day, a.right);
    return state;
}

} // namespace tiku::memory
