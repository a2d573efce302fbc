#pragma once

#include <QStringList>

namespace tiku {

struct SessionState;

// The weighted score of a mock paper answered `answers` against `keys`, in points, by the plan
// and points of `s`. Each type's questions are found by position: the paper holds PlanCount
// questions of each type, in type order. Multiple choice earns half a
// point per chosen option when every chosen option is in the key; wrong true/false answers cost
// JudgePenalty, but never more than the true/false points earned.
float MockExamScore(const SessionState &s, const QStringList &keys, const QStringList &answers);

} // namespace tiku
