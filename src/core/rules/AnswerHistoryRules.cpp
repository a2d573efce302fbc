#include "rules/AnswerHistoryRules.h"

#include "store/Schema.h"

namespace tiku::historyrules {

QString label(int filter)
{
    return QString::fromUtf16(filter == kDueFilter ? kDueRule.label : kHistoryFilters.at(filter).label);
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

QString fragment(int filter, const QString &table, qint64 today)
{
    if (filter != kDueFilter)
        return fragment(filter);
    return QStringLiteral(" and ") + QString::fromLatin1(kDueRule.condition).arg(schema::memoryStates(table)).arg(today)
           + QStringLiteral(" ");
}

QString forgetting(qint64 today)
{
    return QStringLiteral("(%1-m.last_review)/m.stability").arg(today);
}

QString opposite(int filter)
{
    return QStringLiteral("not coalesce(") + condition(filter) + QStringLiteral(", 0)");
}

} // namespace tiku::historyrules
