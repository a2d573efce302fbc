#pragma once
// The texts and numbers of a practice, apart from any window.

#include <QString>
#include <array>

namespace tiku {

struct CodecAlphabets;

// "  【正确答案：ACD】 " for the key "134"; characters other than 1 to 5 add nothing.
QString CorrectAnswerText(const QString &key);
// The correct answer, then the decoded explanation and the knowledge point when there is an explanation.
QString ExplanationText(const QString &key, const QString &storedExplanation, const QString &point,
                        const CodecAlphabets &alphabets);
// The same from the readable explanation.
QString AnswerAndExplanation(const QString &key, const QString &explanation, const QString &point);
// Whole percent of first attempts answered right, rounded down; 0 before any attempt.
int FirstRightRate(int rightCount, int answeredCount);
// "h:mm:ss" with unpadded hours: 3725 s → "1:02:05".
QString ClockText(int seconds);
// " (试题号12，已做2次，做对1次)" from the row's counters, which start at 1.
QString StatisticsText(int id, int selnum, int rightnum);
// The digits of the ticked options, from A to E.
QString TickedAnswer(const std::array<bool, 5> &ticked);
// Whether option `index` (0 = A) belongs to the key.
bool KeyHasOption(const QString &key, int index);

} // namespace tiku
