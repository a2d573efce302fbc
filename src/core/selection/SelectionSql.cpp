#include "selection/SelectionSql.h"

#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QStringList>

namespace tiku::selectionsql {

namespace {
// Flags read and write only the small rows of the questions (see schema::createQuestionTable).
QString rows(const QString &table) { return schema::questionRows(table); }
} // namespace

QString chapterFilter(int chapter)
{
    return chapter > 0 ? QStringLiteral(" and zh= ") + QString::number(chapter) : QString();
}

QString historyFilter(int option)
{
    return historyrules::fragment(option);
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
    return QStringLiteral("select 练习方式, 交卷时间, 成绩 from score order by 交卷时间");
}

QString clearMarks(const QString &table)
{
    return QStringLiteral("update ") + rows(table) + QStringLiteral(" set bz=false where ")
           + historyrules::condition(kMarkedFilter);
}

QString deleteMarkedChoices(const QString &table)
{
    return QStringLiteral("delete from ") + table + QStringLiteral("  where tx<5") + historyrules::fragment(kMarkedFilter);
}

QString clearSessionFlags(const QString &table)
{
    // Only the flagged rows are rewritten: on a big bank, rewriting every row costs seconds.
    return QStringLiteral("update ") + rows(table) + QStringLiteral(" set havesel=0 where havesel=1");
}

QString flagChapterTest(const QString &table, const QString &chapterFilter, const QString &historyFilter)
{
    return QStringLiteral("update ") + rows(table) + QStringLiteral(" set havesel=1 where havesel=0 ") + chapterFilter
           + historyFilter;
}

QString sessionSelection(const QList<int> &typeIndexes, const QString &chapterFilter, const QString &historyFilter)
{
    QStringList codes;
    for (int i : typeIndexes)
        codes << QString::number(typeCode(kQuestionTypes.at(i)));
    return QStringLiteral("tx in (") + codes.join(u',') + QStringLiteral(") ") + chapterFilter + historyFilter;
}

// The flagged rows are found from the session index and tested on their small rows; "is not 1"
// also clears a row the selection reads as Null.
QString setFlagsOf(const QString &table, const QString &selection)
{
    return QStringLiteral("update %1 set havesel=1 where havesel=0 and (%2)").arg(rows(table), selection);
}

QString clearFlagsOutside(const QString &table, const QString &selection)
{
    return QStringLiteral("update %1 set havesel=0 where havesel=1 and (%2) is not 1").arg(rows(table), selection);
}

QString sessionTail()
{
    return QStringLiteral(" where havesel=1  order by tx,id ");
}

QString undrawnQuestions(const QString &table)
{
    return QStringLiteral("select tx, id from ") + rows(table) + QStringLiteral(" where havesel=0 order by id");
}

QString flagIds(const QString &table, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("update ") + rows(table) + QStringLiteral(" set havesel=1 where id in (") + marks.join(u',')
           + QStringLiteral(")");
}

} // namespace tiku::selectionsql
