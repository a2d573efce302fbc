#pragma once

#include <QString>
#include <array>
#include <optional>

namespace tiku {

// Codes of the `tx` column.
enum class QuestionType { SingleChoice = 1, MultipleChoice = 2, TrueFalse = 3, Calculation = 5, Comprehensive = 6 };

// The five types in the order of every five-element session member.
inline constexpr std::array<QuestionType, 5> kQuestionTypes = {QuestionType::SingleChoice, QuestionType::MultipleChoice,
                                                               QuestionType::TrueFalse, QuestionType::Calculation,
                                                               QuestionType::Comprehensive};

inline constexpr int typeCode(QuestionType t)
{
    return static_cast<int>(t);
}

// Index 0 to 4 of a type in five-element members; nullopt for codes outside the five.
inline std::optional<int> typeIndex(int code)
{
    for (int i = 0; i < 5; ++i)
        if (typeCode(kQuestionTypes[i]) == code)
            return i;
    return std::nullopt;
}

inline std::optional<QuestionType> questionTypeFromCode(int code)
{
    if (auto i = typeIndex(code))
        return kQuestionTypes[*i];
    return std::nullopt;
}

inline QString questionTypeName(QuestionType t)
{
    switch (t) {
    case QuestionType::SingleChoice:
        return QStringLiteral("单项选择");
    case QuestionType::MultipleChoice:
        return QStringLiteral("多项选择");
    case QuestionType::TrueFalse:
        return QStringLiteral("判断题");
    case QuestionType::Calculation:
        return QStringLiteral("计算题");
    case QuestionType::Comprehensive:
        return QStringLiteral("综合题");
    }
    return {};
}

// Calculation and comprehensive questions are answered by self-assessment and carry a picture.
inline bool isSelfAssessed(QuestionType t)
{
    return t == QuestionType::Calculation || t == QuestionType::Comprehensive;
}

} // namespace tiku
