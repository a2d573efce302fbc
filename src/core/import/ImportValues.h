#pragma once
// The type names and answer forms candidates write in their own files.

#include "store/QuestionType.h"

#include <QString>
#include <optional>
#include <span>

namespace tiku {

// 单选 / 单项选择题 / 1 …; nullopt for a name of no type.
std::optional<QuestionType> ImportTypeFromName(const QString &name);

// The type a question without one must be, judged from its answer and options: several letters
// make a multiple choice, one letter a single choice, 对/错 and the like a true/false question.
std::optional<QuestionType> GuessImportType(const QString &answer, std::span<const QString, 5> options);

// The answer letters of `answer` as the candidate wrote it: ABD, A,B,D, A、B、D, ａｂ; for a
// true/false question also 对/错, √/×, 正确/错误. Letters as written, for AnswerProblem to check;
// "" when there are none.
QString ImportAnswerLetters(const QString &answer, QuestionType type);

} // namespace tiku
