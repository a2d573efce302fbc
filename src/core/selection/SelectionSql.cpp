#include "selection/SelectionSql.h"

#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QStringList>

namespace tiku::selectionsql {

namespace {
// Flags read and write only the small rows of the questions (see schema::createQuestionTable).
QString rows(const QString &table)
{
    return schema::questionRows(table);
}
} // namespace

QString chapterFilter(int chapter)
{
    return chapter > 0 ? QStringLiteral(" and zh= ") + QString::number(chapter) : QString();
}

QString historyFilter(int option)
{
    return historyrules::fragment(option);
}

QString historyFilter(int option, const QString &table, qint64 today)
{
    return historyrules::fragment(option, table, today);
}

QString practiceOrder(int option, const QString &table, qint64 today)
{
    if (option != kDueFilter)
        return {};
    // Ascending retrievability: the longest since the last answer for its stability first.
    return QStringLiteral("(select %1 from %2 m where m.id=%3.id) desc, ")
        .arg(historyrules::forgetting(today), schema::memoryStates(table), schema::flaggedQuestions(table));
}

QString dueQuestions(const QString &table, qint64 today)
{
    return QStringLiteral("select zh, tx from ") + rows(table) + QStringLiteral(" where 1")
           + historyFilter(kDueFilter, table, today);
}

QString countChapters()
{
    return schema::kCountPrefix + schema::kChapterTable + QStringLiteral(" where tbn = ?");
}

QString chapterCaptions()
{
    return QStringLiteral("select zjh from ") + schema::kChapterTable + QStringLiteral(" where tbn = ?");
}

QString selectedQuestionsTail(const std::array<bool, 5> &ticked, const QString &chapterFilter,
                              const QString &historyFilter)
{
    QStringList codes;
    for (int t = 0; t < 5; ++t)
        if (ticked[t])
            codes << QString::number(typeCode(kQuestionTypes[t]));
    if (codes.isEmpty())
        codes << QStringLiteral("null");
    return QStringLiteral(" where tx in (") + codes.join(u',') + QStringLiteral(") ") + chapterFilter + historyFilter
           + QStringLiteral(" order by zh,tx,id");
}

QString scoreTrend()
{
    return QStringLiteral("select 练习方式, 交卷时间, 成绩, 已答 from score order by 交卷时间");
}

QString clearMarks(const QString &table)
{
    return QStringLiteral("update ") + rows(table) + QStringLiteral(" set bz=false where ")
           + historyrules::condition(kMarkedFilter);
}

QString deleteMarkedChoices(const QString &table)
{
    return QStringLiteral("delete from ") + table + QStringLiteral("  where tx<5")
           + historyrules::fragment(kMarkedFilter);
}

QString clearSessionFlags(const QString &table)
{
    return QStringLiteral("delete from ") + schema::questionFlags(table);
}

QString flagChapterTest(const QString &table, const QString &chapterFilter, const QString &historyFilter)
{
    return setFlagsOf(table, QStringLiteral("1") + chapterFilter + historyFilter);
}

QString sessionSelection(const QList<int> &typeIndexes, const QString &chapterFilter, const QString &historyFilter)
{
    QStringList codes;
    for (int i : typeIndexes)
        codes << QString::number(typeCode(kQuestionTypes.at(i)));
    return QStringLiteral("tx in (") + codes.join(u',') + QStringLiteral(") ") + chapterFilter + historyFilter;
}

QString setFlagsOf(const QString &table, const QString &selection)
{
    return schema::flagQuestions(table, QStringLiteral("(%1)").arg(selection));
}

QString sessionSource(const QString &table)
{
    return schema::flaggedQuestions(table);
}

QString sessionTail(const QString &order)
{
    return QStringLiteral(" where havesel=1  order by ") + order + QStringLiteral("tx,id ");
}

QString idRange(const QString &table)
{
    // Apart, each is one step to an end of the table; together they would read every row.
    return QStringLiteral("select (select min(id) from %1), (select max(id) from %1)").arg(rows(table));
}

namespace {
// A question is undrawn when it is not in the session: no flag, or a flag of 0.
QString undrawnOf(const QString &table, const QString &condition)
{
    return QStringLiteral(
               "select r.id, r.tx from %1 r left join %2 f on f.tx=r.tx and f.id=r.id where f.havesel is not 1 and %3")
        .arg(rows(table), schema::questionFlags(table), condition);
}
} // namespace

QString undrawnQuestions(const QString &table)
{
    return undrawnOf(table, QStringLiteral("1 order by r.id"));
}

QString undrawnAmong(const QString &table, const QList<qint64> &ids)
{
    QStringList numbers;
    numbers.reserve(ids.size());
    for (qint64 id : ids)
        numbers << QString::number(id);
    return undrawnOf(table, QStringLiteral("r.id in (%1)").arg(numbers.join(u',')));
}

QString undrawnRunFrom(const QString &table, int typeCode, qint64 firstId, int count)
{
    return undrawnOf(
        table, QStringLiteral("r.tx=%1 and r.id>=%2 order by r.id limit %3").arg(typeCode).arg(firstId).arg(count));
}

QString lastUndrawnRun(const QString &table, int typeCode, int count)
{
    return undrawnOf(table, QStringLiteral("r.tx=%1 order by r.id desc limit %2").arg(typeCode).arg(count));
}

QString flagIds(const QString &table, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return setFlagsOf(table, QStringLiteral("id in (") + marks.join(u',') + QStringLiteral(")"));
}

} // namespace tiku::selectionsql
