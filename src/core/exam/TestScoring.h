#pragma once
// Scoring a handed-in paper and adding it to the answer history of its questions.

#include <QStringList>
#include <vector>

namespace tiku {

struct SessionState;

// Positions whose answer equals the key as a whole string; an unanswered position is not right.
int RightCount(const SessionState &s);
// Whole percent of the paper answered right, rounded down after dividing first (29 of 100 gives 28);
// 0 for an empty paper.
int PercentScore(const SessionState &s);
// The score of the paper as it is answered now, by the rule of its kind of test.
float ScorePaper(const SessionState &s);
// The score of the corrected paper at the end of a test: 100 when every answer is right, for a mock
// exam too; otherwise as ScorePaper.
float CorrectedScore(const SessionState &s);
// Adds one answer to selnum of every answered question, and one to rightnum of every right one;
// counts the answered questions in AnsweredCount; logs each answer with the seconds spent on it
// (by paper position, 0 where none is given). The paper's cursor ends on its first row.
// Throws DbError, leaving the bank unchanged.
void UpdateTestStatistics(SessionState &s, const std::vector<int> &secondsSpent = {});
// One item per position in paper order: "1√" when right, "2×" otherwise.
QStringList ResultItems(const SessionState &s);

} // namespace tiku
