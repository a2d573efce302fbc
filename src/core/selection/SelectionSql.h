#pragma once
// Every SQL text of the selection and the builders, composed in one place. The answer-history
// conditions come from the rule table (rules/AnswerHistoryRules.h); the counts of the chapter
// selection are read from the history tally (HistoryTally.h).

#include "rules/AnswerHistoryRules.h"

#include <QString>
#include <array>

namespace tiku {

// Type names as the selection lists them.
inline constexpr std::array<const char16_t *, 5> kSelectionTypeNames = {u"单项选择", u"多项选择", u"判断选择",
                                                                        u"计算题", u"综合题"};

namespace selectionsql {

// " and zh= 3" for chapter 3; "" for the whole bank (chapter 0).
QString chapterFilter(int chapter);
// The fragment of a counter filter.
QString historyFilter(int option);
// The fragment of any option over the questions of `table` on Julian day `today`.
QString historyFilter(int option, const QString &table, qint64 today);
// The order of a practice under `option`: the due filter's most forgotten first, as of `today`;
// empty for the others (type and id).
QString practiceOrder(int option, const QString &table, qint64 today);
// Chapter and type of every question due by `today`.
QString dueQuestions(const QString &table, qint64 today);

// Chapters of the bank whose code is bound as the one value: their count, their captions in order.
QString countChapters();
QString chapterCaptions();
QString clearMarks(const QString &table);
QString deleteMarkedChoices(const QString &table);

// The where and order by clauses of the questions the counts count: the ticked types (by index)
// under the chapter and history filters, by chapter, type and id.
QString selectedQuestionsTail(const std::array<bool, 5> &ticked, const QString &chapterFilter,
                              const QString &historyFilter);
// The scores over time: 练习方式, 交卷时间, 成绩, 已答, oldest first.
QString scoreTrend();

// Session flags (see schema::createQuestionTable).
QString clearSessionFlags(const QString &table);
QString flagChapterTest(const QString &table, const QString &chapterFilter, const QString &historyFilter);
// The questions of the given types (indexes into kQuestionTypes) that meet both filters, as a condition.
QString sessionSelection(const QList<int> &typeIndexes, const QString &chapterFilter, const QString &historyFilter);
// Puts the questions meeting `selection` (a condition on the question rows) into the session.
QString setFlagsOf(const QString &table, const QString &selection);
// The session recordset: "select * from " & sessionSource & sessionTail, in type and id order
// unless `order` (from practiceOrder) says otherwise.
QString sessionSource(const QString &table);
QString sessionTail(const QString &order = {});
// The lowest and the highest id of the bank.
QString idRange(const QString &table);
// Id and type code of the questions not in the session (not yet on the paper): all of them in
// stored order; those among `ids`; `count` of a type in stored order from `firstId` on; the last
// `count` of a type, last first.
QString undrawnQuestions(const QString &table);
QString undrawnAmong(const QString &table, const QList<qint64> &ids);
QString undrawnRunFrom(const QString &table, int typeCode, qint64 firstId, int count);
QString lastUndrawnRun(const QString &table, int typeCode, int count);
// Puts the questions whose ids are bound as the `count` values into the session.
QString flagIds(const QString &table, int count);

} // namespace selectionsql

} // namespace tiku
