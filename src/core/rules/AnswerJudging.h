#pragma once
// Whether an answer is right: the one rule every board, test and score shares.

#include <QString>

namespace tiku {

// Answers and keys are the chosen options' digits in ascending order ("134" for ACD), a
// self-assessment's letter digit, or empty for no answer, which is never right.
bool IsRightAnswer(const QString &answer, const QString &key);
// Every chosen option belongs to the key (a multiple choice answered in part, or in whole).
bool EveryOptionInKey(const QString &answer, const QString &key);

} // namespace tiku
