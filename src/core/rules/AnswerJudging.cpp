#include "rules/AnswerJudging.h"

#include <algorithm>

namespace tiku {

bool IsRightAnswer(const QString &answer, const QString &key)
{
    return !answer.isEmpty() && answer == key;
}

bool EveryOptionInKey(const QString &answer, const QString &key)
{
    return std::all_of(answer.begin(), answer.end(), [&key](QChar c) { return key.contains(c); });
}

} // namespace tiku
