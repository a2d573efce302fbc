#pragma once
// The random part of a mock paper: which questions of each type it holds.

#include <QList>
#include <array>

namespace tiku {

struct SessionState;
class RandomSource;

// Picks `count` of `candidates` (ids in stored order), returned in stored order. Single, multiple
// choice and true/false (typeIndex 0 to 2) take a uniform sample without repetition; calculation and
// comprehensive take `count` consecutive candidates from a uniform start, pulled back so that the
// block ends at the last candidate at the latest. A count above the candidates takes them all.
QList<qint64> DrawOfType(int typeIndex, const QList<qint64> &candidates, int count, RandomSource &random);

// Flags (havesel = 1) PlanCount questions of each type among those not yet flagged, drawn as
// DrawOfType draws: by looking up random ids, so that a paper reads and writes in proportion to its
// size, not to the bank's; by reading every candidate when that finds too few (a plan above what
// the bank holds). Returns how many were flagged per type. Throws DbError.
std::array<int, 5> DrawMockPaper(SessionState &s);
// A new mock paper drawn from the whole bank and opened; false when it holds no question. Throws DbError.
bool BuildMockPaper(SessionState &s);

} // namespace tiku
