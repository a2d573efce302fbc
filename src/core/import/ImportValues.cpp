/*
 * Maps the free-form type names and answers of a candidate's file onto QuestionType values and
 * answer letters. Every input first goes through compact(), so full-width forms, case and
 * separators do not matter.
 */
#include "import/ImportValues.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

namespace tiku {

namespace {

QString compact(const QString &text)
{
    // NFKC makes full-width letters half-width before whitespace, commas, 、, semicolons, slashes
    // and bars are removed and letters uppercased: "ａ， b、d" becomes ABD.
    static const QRegularExpression separators(QStringLiteral("[\\s,，、;；/|]+"));
    return text.normalized(QString::NormalizationForm_KC).remove(separators).toUpper();
}

// The true and false forms of a true/false answer.
const QStringList kTrueForms = {"A", "对", "√", "✓", "✔", "正确", "是", "T", "TRUE", "Y"};
const QStringList kFalseForms = {"B", "错", "×", "✗", "✘", "X", "错误", "否", "F", "FALSE", "N"};

} // namespace

std::optional<QuestionType> ImportTypeFromName(const QString &name)
{
    static const std::array<std::pair<QuestionType, QStringList>, 5> kNames = {{
        {QuestionType::SingleChoice, {"1", "单选", "单选题", "单项选择", "单项选择题"}},
        {QuestionType::MultipleChoice, {"2", "多选", "多选题", "多项选择", "多项选择题"}},
        {QuestionType::TrueFalse, {"3", "判断", "判断题", "判断选择"}},
        {QuestionType::Calculation, {"5", "计算", "计算题", "计算分析", "计算分析题"}},
        {QuestionType::Comprehensive, {"6", "综合", "综合题"}},
    }};
    // Compared whole, so 单选题 matches but 单选题型 does not.
    const QString n = compact(name);
    for (const auto &[type, names] : kNames)
        if (names.contains(n))
            return type;
    return std::nullopt;
}

std::optional<QuestionType> GuessImportType(const QString &answer, std::span<const QString, 5> options)
{
    const QString a = compact(answer);
    // Options count as present only when A and B are both filled.
    const bool hasOptions = !options[0].trimmed().isEmpty() && !options[1].trimmed().isEmpty();
    if (hasOptions) {
        static const QRegularExpression letters(QStringLiteral("^[A-E]+$"));
        if (!letters.match(a).hasMatch())
            return std::nullopt;
        // One letter makes a single choice, several a multiple choice: A gives single, ACD
        // multiple.
        return a.size() == 1 ? QuestionType::SingleChoice : QuestionType::MultipleChoice;
    }
    // Bare A and B are excluded, so a lone A or B without options gives no type.
    if ((kTrueForms.contains(a) || kFalseForms.contains(a)) && a != u"A" && a != u"B")
        return QuestionType::TrueFalse;
    return std::nullopt;
}

QString ImportAnswerLetters(const QString &answer, QuestionType type)
{
    const QString a = compact(answer);
    if (type == QuestionType::TrueFalse) {
        if (kTrueForms.contains(a))
            return QStringLiteral("A");
        if (kFalseForms.contains(a))
            return QStringLiteral("B");
    }
    // Anything else, including the letters of other types, comes back compacted but unchecked.
    return a;
}

} // namespace tiku
