#pragma once
// Every SQL text of the selection and the builders, composed in one place so that the
// counts, the builders and the tests use the same text. The fragments keep their exact
// spacing: "where tx=1 " and " where tx=2" are not the same text, and stored habits rely on neither.

#include <QString>
#include <array>

namespace tiku {

struct HistoryFilterOption {
    const char16_t *label;
    const char *fragment;
};

// The nine answer-history filters, in the order of their options.
inline constexpr std::array<HistoryFilterOption, 9> kHistoryFilters = {{
    {u"所选章节总题数", ""},
    {u"原来已做过题目", " and selnum>1 "},
    {u"从来没做过题目", " and selnum=1 "},
    {u"从来没做错题目", " and selnum>1 and selnum-rightnum=0 "},
    {u"一次及以上做错", " and selnum-rightnum>0 "},
    {u"二次及以上做错", " and selnum-rightnum>1 "},
    {u"三次及以上做错", " and selnum-rightnum>2 "},
    {u"目前还没有掌握", " and (rightnum-1)/selnum*100<=50 "},
    {u"选择已标记试题", " and bz=true "},
}};
inline constexpr int kNotMasteredFilter = 7;

// Type names as the selection lists them.
inline constexpr std::array<const char16_t *, 5> kSelectionTypeNames = {u"单项选择", u"多项选择", u"判断选择", u"计算题", u"综合题"};

namespace selectionsql {

// " and zh= 3" for chapter 3; "" for the whole bank (chapter 0).
QString chapterFilter(int chapter);
QString historyFilter(int option);

// Counts: "select  Count(*) from " & table & tail.
QString count(const QString &table, const QString &tail = {});
QString countOfType(const QString &table, int typeIndex, const QString &chapterFilter, const QString &historyFilter);
QString countOfChapter(const QString &table, int chapter);
// The questions of a type under the chapter that "目前还没有掌握" leaves out: those mastered, and
// those whose rate is Null (no count of answers to divide by). The two with it make the whole.
QString countMasteredOfType(const QString &table, int typeIndex, const QString &chapterFilter);
QString countRatelessOfType(const QString &table, int typeIndex, const QString &chapterFilter);
QString countQuestions(const QString &table);
QString countAnswered(const QString &table);
QString countMastered(const QString &table);
QString countMarked(const QString &table);
// Chapters of the bank whose code is bound as the one value.
QString countChapters();
QString countMarkedChoices(const QString &table);
QString clearMarks(const QString &table);
QString deleteMarkedChoices(const QString &table);

// The where and order by clauses of the questions the counts count: the ticked types (by index)
// under the chapter and history filters, by chapter, type and id.
QString selectedQuestionsTail(const std::array<bool, 5> &ticked, const QString &chapterFilter,
                              const QString &historyFilter);
// The scores over time: 练习方式, 交卷时间, 成绩, 已答, oldest first.
QString scoreTrend();
// Per chapter: questions and those mastered (the negation of "目前还没有掌握").
QString masteryByChapter(const QString &table);

// Session flags.
QString clearSessionFlags(const QString &table);
QString flagChapterTest(const QString &table, const QString &chapterFilter, const QString &historyFilter);
// The questions of the given types (indexes into kQuestionTypes) that meet both filters, as a condition.
QString sessionSelection(const QList<int> &typeIndexes, const QString &chapterFilter, const QString &historyFilter);
// Flag exactly the rows meeting `selection`: set where newly selected, clear where no longer.
// Each writes only the rows whose flag changes.
QString setFlagsOf(const QString &table, const QString &selection);
QString clearFlagsOutside(const QString &table, const QString &selection);
// The where and order by clauses of the session recordset.
QString sessionTail();
// Type code and id of the questions not yet on the paper, in stored order.
QString undrawnQuestions(const QString &table);
QString flagIds(const QString &table, int count);

} // namespace selectionsql

} // namespace tiku
