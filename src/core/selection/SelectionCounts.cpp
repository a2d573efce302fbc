#include "selection/SelectionCounts.h"

#include "platform/Database.h"
#include "store/Schema.h"

namespace tiku {

namespace {
// Only the first condition ends in a blank; both filters begin with one.
const std::array<QString, 5> kTypeConditions = {" where tx=1 ", " where tx=2", " where tx=3", " where tx=5", " where tx=6"};
} // namespace

QString ChapterFilterFor(int chapter)
{
    return chapter > 0 ? QStringLiteral(" and zh= ") + QString::number(chapter) : QString();
}

int SelectionCounts::count(const QString &tail)
{
    return bank_.scalar(schema::kCountPrefix + table_ + tail).toInt();
}

int SelectionCounts::bankTotal() { return count(QString()); }
int SelectionCounts::doneCount() { return count(QStringLiteral(" where selnum>1")); }
int SelectionCounts::masteredCount() { return count(QStringLiteral(" where (rightnum-1)/selnum*100>50")); }
int SelectionCounts::chapterTotal(int chapter) { return count(QStringLiteral(" where zh= ") + QString::number(chapter)); }
int SelectionCounts::markedCount() { return count(QStringLiteral(" where  bz =true")); }
int SelectionCounts::markedChoiceCount() { return count(QStringLiteral(" where tx<5 and bz=true ")); }

std::array<int, 5> SelectionCounts::countTypes(const QString &chapterFilter, const QString &historyFilter)
{
    std::array<int, 5> counts{};
    for (size_t i = 0; i < counts.size(); ++i)
        counts[i] = count(kTypeConditions[i] + chapterFilter + historyFilter);
    return counts;
}

void SelectionCounts::clearMarks()
{
    bank_.execute(QStringLiteral("update ") + table_ + QStringLiteral(" set bz=false "));
}

int SelectionCounts::deleteMarkedChoices()
{
    return bank_.execute(QStringLiteral("delete from ") + table_ + QStringLiteral("  where tx<5 and bz=true "));
}

} // namespace tiku
