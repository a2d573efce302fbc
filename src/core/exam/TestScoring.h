#pragma once
// Scoring a handed-in paper and adding it to the answer history of its questions.

#include <QStringList>

namespace tiku {

struct SessionState;

// A paper is scored on its keys and the answers given, by position (`answers` may be shorter).

// Positions whose answer equals the key as a whole string; an unanswered position is not right.
int RightCount(const QStringList &keys, const QStringList &answers);
// Whole percent of the paper answered right, rounded down after dividing first (29 of 100 gives 28);
// 0 for an empty paper.
int PercentScore(const QStringList &keys, const QStringList &answers);
// The score of the paper, by the rule of the kind of test `s` runs.
float ScorePaper(const SessionState &s, const QStringList &keys, const QStringList &answers);
// The score of the corrected paper at the end of a test: 100 when every answer is right, for a mock
// exam too; otherwise as ScorePaper.
float CorrectedScore(const SessionState &s, const QStringList &keys, const QStringList &answers);
// Adds one answer to selnum of every answered question, and one to rightnum of every right one;
// logs each answer with the seconds spent on it (by paper position, 0 where none is given); returns
// how many questions were answered. The paper's cursor ends on its first row.
// Throws DbError, leaving the bank unchanged.
int UpdateTestStatistics(SessionState &s, const QList<int> &secondsSpent = {});
// One item per position in paper order: "1√" when right, "2×" otherwise.
QStringList ResultItems(const QStringList &keys, const QStringList &answers);

} // namespace tiku
