#include "selection/DueCounts.h"

#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/QuestionType.h"

namespace tiku {

DueCounts DueCounts::Read(DbConnection &bank, const QString &questionTable, qint64 today)
{
    DueCounts counts;
    // Counted here rather than grouped by the engine: no sort of the due rows.
    for (const auto &[chapter, code] : bank.integerPairs(selectionsql::dueQuestions(questionTable, today))) {
        const std::optional<int> type = typeIndex(int(code));
        if (!type)
            continue;
        ++counts.byChapter_[int(chapter)][*type];
        ++counts.bank_[*type];
    }
    return counts;
}

int DueCounts::count(int chapter, int typeIndex) const
{
    if (chapter == 0)
        return bank_.at(typeIndex);
    const auto found = byChapter_.find(chapter);
    return found == byChapter_.end() ? 0 : found->second.at(typeIndex);
}

int DueCounts::count(int chapter) const
{
    int n = 0;
    for (int t = 0; t < 5; ++t)
        n += count(chapter, t);
    return n;
}

} // namespace tiku
