#pragma once
// How many questions of each chapter and type share each answer history: a small table
// beside a bank's question rows, kept exact by triggers on them. The chapter selection counts
// every filter from it in one read, however big the bank.

#include <QString>
#include <array>
#include <QList>
#include <map>

#include "rules/AnswerHistoryRules.h"

namespace tiku {

class DbConnection;

namespace historytally {
QString tableOf(const QString &questionTable);
// Creates and fills the tally of a bank that has none (banks from the bank tool, earlier banks),
// in one transaction. Throws DbError.
void Ensure(DbConnection &bank, const QString &questionTable);
} // namespace historytally

// Per chapter and type, the questions each answer-history filter selects.
class HistoryCounts {
public:
    // Reads the tally of `questionTable` in one statement, making it first where there is none. Throws DbError.
    static HistoryCounts Read(DbConnection &bank, const QString &questionTable);

    // Chapter 0 is the whole bank; a type index runs 0 to 4 (see kQuestionTypes).
    int count(int chapter, int typeIndex, int filter) const;
    // Over every type.
    int count(int chapter, int filter) const;
    // The chapters holding questions, in order.
    QList<int> chapters() const;

private:
    using Grid = std::array<std::array<int, kHistoryFilterCount>, 5>; // [type index][filter]
    std::map<int, Grid> byChapter_;
    Grid bank_{};
};

} // namespace tiku
