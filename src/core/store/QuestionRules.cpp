/*
 * Validates and converts question fields so that the bank tool and the question editor refuse
 * input by the same rules and words. AnswerProblem checks answer letters against the type and
 * option texts, CodePage936Problem names the first character the stored encoding lacks, and both
 * quote user text through Excerpt.
 */
#include "store/QuestionRules.h"

#include "platform/CodePage936.h"

#include <QSet>
#include <algorithm>

namespace tiku {

QString Excerpt(const QString &text)
{
    constexpr qsizetype kShown = 30;
    if (text.size() <= kShown)
        return text;
    // A 45-character text shows its first 30 characters and then the count 45.
    return text.left(kShown) + QStringLiteral("…（共 %1 个字符）").arg(text.size());
}

QString AnswerLettersToDigits(const QString &letters)
{
    QString digits;
    for (QChar c : letters.trimmed().toUpper())
        digits += QChar(u'1' + (c.unicode() - u'A'));
    // Sorted so that any letter order stores the same way: " ca" becomes "CA", then "31", then
    // "13".
    std::sort(digits.begin(), digits.end());
    return digits;
}

QString AnswerDigitsToLetters(const QString &digits)
{
    QString letters;
    for (QChar c : digits)
        letters += QChar(u'A' + (c.unicode() - u'1'));
    return letters;
}

QString CodePage936Problem(const QString &text)
{
    if (heldByCodePage936(text))
        return {};
    // By code point, so that an emoji (two UTF-16 units) is named whole.
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate with a unit after it is read as one two-unit character; one at the very
        // end is taken alone.
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, width);
        if (!toCodePage936(character))
            return QStringLiteral("字符“%1”（U+%2）不能用 GBK（代码页 936）保存")
                .arg(character, QStringLiteral("%1").arg(character.toUcs4().value(0), 4, 16, QChar(u'0')).toUpper());
        i += width;
    }
    // Reached when the whole text fails even though no single character does.
    return QStringLiteral("含有 GBK（代码页 936）不能保存的字符");
}

QString AnswerProblem(const QString &text, QuestionType type, std::span<const QString, 5> options)
{
    const QString letters = text.trimmed().toUpper();
    const QString shown = Excerpt(text);
    if (letters.isEmpty())
        return QStringLiteral("答案为空");
    QSet<QChar> seen;
    for (QChar c : letters) {
        if (c < u'A' || c > u'E')
            return QStringLiteral("答案“%1”中的“%2”不是 A–E 的选项字母").arg(shown, c);
        if (seen.contains(c))
            return QStringLiteral("答案“%1”中的“%2”重复").arg(shown, c);
        seen.insert(c);
    }
    if (type == QuestionType::SingleChoice && letters.size() != 1)
        return QStringLiteral("单项选择题的答案只能是一个字母，而不是“%1”").arg(shown);
    if (type == QuestionType::MultipleChoice && letters.size() < 2)
        return QStringLiteral("多项选择题的答案至少有两个字母，而不是“%1”").arg(shown);
    // True/false and self-assessed answers must be A or B, and their option texts go unchecked.
    if (type == QuestionType::TrueFalse || isSelfAssessed(type)) {
        if (letters != u"A" && letters != u"B")
            return type == QuestionType::TrueFalse
                       ? QStringLiteral("判断题的答案应为 A（正确）或 B（错误），而不是“%1”").arg(shown)
                       : QStringLiteral("计算题、综合题的答案应为 A（会做）或 B（不会），而不是“%1”").arg(shown);
        return {};
    }
    // Choice answers index the options, so "AC" needs options[0] and options[2] to hold more than
    // blanks.
    for (QChar c : letters)
        if (options[c.unicode() - u'A'].trimmed().isEmpty())
            return QStringLiteral("答案中的 %1 选项没有内容").arg(c);
    return {};
}

} // namespace tiku
