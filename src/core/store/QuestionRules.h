#pragma once
// What a question must be to be stored: the bank tool refuses a source row and the question
// editor refuses an edit by the same rules, in the same words.

#include "store/QuestionType.h"

#include <QString>
#include <span>

namespace tiku {

// A text as a message quotes it: a long one is cut to its start and its length.
QString Excerpt(const QString &text);

// Answer letters (any order and case) to the stored digits, and back.
QString AnswerLettersToDigits(const QString &letters);
QString AnswerDigitsToLetters(const QString &digits);

// Stored texts go through code page 936: names the first character it cannot hold, "" when none.
QString CodePage936Problem(const QString &text);

// Why `text` (answer letters A–E, any order and case) cannot be the answer of a question of
// `type` with the option texts A–E `options`; "" when it can. An option of blanks only is empty.
QString AnswerProblem(const QString &text, QuestionType type, std::span<const QString, 5> options);

} // namespace tiku
