#include "rules/AnswerHistoryRules.h"

namespace tiku::historyrules {

QString label(int filter)
{
    return QString::fromUtf16(kHistoryFilters.at(filter).label);
}

QString condition(int filter)
{
    const char *text = kHistoryFilters.at(filter).condition;
    return *text ? QString::fromLatin1(text) : QStringLiteral("1");
}

QString fragment(int filter)
{
    const char *text = kHistoryFilters.at(filter).condition;
    return *text ? QStringLiteral(" and ") + QString::fromLatin1(text) + QStringLiteral(" ") : QString();
}

QString opposite(int filter)
{
    return QStringLiteral("not coalesce(") + condition(filter) + QStringLiteral(", 0)");
}

} // namespace tiku::historyrules
