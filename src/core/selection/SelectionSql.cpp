#include "selection/SelectionSql.h"

#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QStringList>

namespace tiku::selectionsql {

namespace {
// Only the first count condition ends in a blank; the filters after it begin with one.
const std::array<QString, 5> kCountTypeConditions = {" where tx=1 ", " where tx=2", " where tx=3", " where tx=5", " where tx=6"};

// Counts and flags read and write only the small rows of the questions (see schema::createQuestionTable).
QString rows(const QString &table) { return schema::questionRows(table); }
} // namespace

QString chapterFilter(int chapter)
{
    return chapter > 0 ? QStringLiteral(" and zh= ") + QString::number(chapter) : QString();
}

QString historyFilter(int option)
{
    return QString::fromLatin1(kHistoryFilters.at(option).fragment);
}

QString count(const QString &table, const QString &tail)
{
    return schema::kCountPrefix + table + tail;
}

QString countOfType(const QString &table, int typeIndex, const QString &chapterFilter, const QString &historyFilter)
{
    return count(rows(table), kCountTypeConditions.at(typeIndex) + chapterFilter + historyFilter);
}

QString countMasteredOfType(const QString &table, int typeIndex, const QString &chapterFilter)
{
    return countOfType(table, typeIndex, chapterFilter, QStringLiteral(" and (rightnum-1)/selnum*100>50 "));
}

QString countRatelessOfType(const QString &table, int typeIndex, const QString &chapterFilter)
{
    return countOfType(table, typeIndex, chapterFilter, QStringLiteral(" and (rightnum-1)/selnum*100 is null "));
}

QString countChapters()
{
    return count(schema::kChapterTable, QStringLiteral(" where tbn = ?"));
}

QString countOfChapter(const QString &table, int chapter)
{
    return count(rows(table), QStringLiteral(" where zh= ") + QString::number(chapter));
}

QString countQuestions(const QString &table) { return count(rows(table)); }
QString countAnswered(const QString &table) { return count(rows(table), QStringLiteral(" where selnum>1")); }
QString countMastered(const QString &table) { return count(rows(table), QStringLiteral(" where (rightnum-1)/selnum*100>50")); }
QString countMarked(const QString &table) { return count(rows(table), QStringLiteral(" where  bz =true")); }
QString countMarkedChoices(const QString &table) { return count(rows(table), QStringLiteral(" where tx<5 and bz=true ")); }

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

QString masteryByChapter(const QString &table)
{
    // Every row is either counted by the filter or mastered: a Null counter counts as not mastered.
    QString notMastered = QString::fromLatin1(kHistoryFilters[kNotMasteredFilter].fragment).trimmed();
    notMastered.remove(0, notMastered.indexOf(u' ') + 1); // the leading "and"
    return QStringLiteral("select zh, count(*), sum(case when coalesce(") + notMastered
           + QStringLiteral(", 1) then 0 else 1 end) from ") + rows(table) + QStringLiteral(" group by zh order by zh");
}

QString clearMarks(const QString &table)
{
    return QStringLiteral("update ") + rows(table) + QStringLiteral(" set bz=false ");
}

QString deleteMarkedChoices(const QString &table)
{
    return QStringLiteral("delete from ") + table + QStringLiteral("  where tx<5 and bz=true ");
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
