#pragma once
// The answer-history filters, each written once as a condition over a question's stored
// counters (selnum and rightnum start at 1; bz marks a question), and the one over its memory
// state that depends on the day. Every use is made from here: the filter fragments of the
// selection and the builders, the counts of the chapter selection, the mastery share and the
// export's selection.

#include <QString>
#include <array>

namespace tiku {

struct AnswerHistoryRule {
    const char16_t *label;
    // SQL over selnum, rightnum and bz; empty for "every question".
    const char *condition;
};

// In the order of the chapter selection's options.
inline constexpr std::array<AnswerHistoryRule, 9> kHistoryFilters = {{
    {u"所选章节总题数", ""},
    {u"原来已做过题目", "selnum>1"},
    {u"从来没做过题目", "selnum=1"},
    {u"从来没做错题目", "selnum>1 and selnum-rightnum=0"},
    {u"一次及以上做错", "selnum-rightnum>0"},
    {u"二次及以上做错", "selnum-rightnum>1"},
    {u"三次及以上做错", "selnum-rightnum>2"},
    {u"目前还没有掌握", "(rightnum-1)/selnum*100<=50"},
    {u"选择已标记试题", "bz=true"},
}};
inline constexpr int kHistoryFilterCount = int(kHistoryFilters.size());
inline constexpr int kAnsweredFilter = 1;
inline constexpr int kNotMasteredFilter = 7;
inline constexpr int kMarkedFilter = 8;

// The questions answered before whose predicted recall today is below the desired retention:
// their memory state (store/AnswerLog.h) falls due by today. %1 is the bank's memory table, %2
// today's Julian day. It changes with the day, so the history tally cannot count it.
inline constexpr AnswerHistoryRule kDueRule = {u"今日该复习", "id in (select id from %1 where due_day<=%2)"};
// The option after the counter filters.
inline constexpr int kDueFilter = kHistoryFilterCount;
inline constexpr int kFilterOptionCount = kHistoryFilterCount + 1;

namespace historyrules {

// Any option, kDueFilter included.
QString label(int filter);
// The condition of a counter filter as an SQL boolean; "1" for the first option.
QString condition(int filter);
// What the selection appends to a where clause: " and selnum>1 ", or "" for every question.
QString fragment(int filter);
// The same for any option, over the questions of `table` on Julian day `today` (the due filter reads them).
QString fragment(int filter, const QString &table, qint64 today);
// Question `id`'s retrievability falls as this grows (FSRS): days since its last answer over its
// stability, over the memory table aliased `m` on Julian day `today`.
QString forgetting(qint64 today);
// The questions a filter leaves out, a Null condition (no answer count to divide by) among them.
QString opposite(int filter);

} // namespace historyrules

} // namespace tiku
