#pragma once
// The counts behind the chapter selection: the bank, its chapters, and the five
// question types under the chosen chapter and answer-history filters.

#include <QString>
#include <array>

namespace tiku {

class DbConnection;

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

// Type names as the selection lists them.
inline constexpr std::array<const char16_t *, 5> kSelectionTypeNames = {u"单项选择", u"多项选择", u"判断选择", u"计算题", u"综合题"};

QString ChapterFilterFor(int chapter);

class SelectionCounts {
public:
    SelectionCounts(DbConnection &bank, const QString &table) : bank_(bank), table_(table) {}

    int bankTotal();
    int doneCount();
    int masteredCount();
    int chapterTotal(int chapter);
    // Questions of each type under the filters, for types 1, 2, 3, 5, 6 in this order.
    std::array<int, 5> countTypes(const QString &chapterFilter, const QString &historyFilter);
    int markedCount();
    int markedChoiceCount();
    void clearMarks();
    // Deletes the marked choice and true/false questions; returns how many went.
    int deleteMarkedChoices();

private:
    int count(const QString &tail);

    DbConnection &bank_;
    QString table_;
};

} // namespace tiku
