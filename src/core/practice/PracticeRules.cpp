#include "practice/PracticeRules.h"

#include "store/FieldCodec.h"

#include <cmath>

namespace tiku {

QString CorrectAnswerText(const QString &key)
{
    QString letters;
    for (QChar c : key)
        if (c >= u'1' && c <= u'5')
            letters += QChar(u'A' + (c.unicode() - u'1'));
    return QStringLiteral("  【正确答案：") + letters + QStringLiteral("】 ");
}

QString ExplanationText(const QString &key, const QString &storedExplanation, const QString &point,
                        const CodecAlphabets &alphabets)
{
    return AnswerAndExplanation(key, DecodeExplanation(storedExplanation, alphabets), point);
}

QString AnswerAndExplanation(const QString &key, const QString &explanation, const QString &point)
{
    if (explanation.isEmpty())
        return CorrectAnswerText(key);
    // The knowledge point on a line of its own, not glued to the end of the explanation.
    const QString pointLine = point.isEmpty() ? QString() : QStringLiteral("\n知识点：") + point;
    return CorrectAnswerText(key) + explanation + pointLine;
}

int FirstRightRate(int rightCount, int answeredCount)
{
    if (answeredCount <= 0)
        return 0;
    return static_cast<int>(std::floor(static_cast<double>(rightCount) / answeredCount * 100));
}

QString ClockText(int seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds % 3600 / 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

QString StatisticsText(int id, int selnum, int rightnum)
{
    return QStringLiteral(" (试题号%1，已做%2次，做对%3次)").arg(id).arg(selnum - 1).arg(rightnum - 1);
}

QString TickedAnswer(const std::array<bool, 5> &ticked)
{
    QString answer;
    for (int i = 0; i < 5; ++i)
        if (ticked[i])
            answer += QChar(u'1' + i);
    return answer;
}

bool KeyHasOption(const QString &key, int index)
{
    return key.contains(QChar(u'1' + index));
}

} // namespace tiku
