#pragma once
// How many questions of each chapter and type are due for review today (the due filter of
// rules/AnswerHistoryRules.h). Read afresh rather than tallied: it changes with the day.

#include <QString>
#include <array>
#include <map>

namespace tiku {

class DbConnection;

class DueCounts {
public:
    // Counts the questions of `questionTable` due by Julian day `today`, in one statement. Throws DbError.
    static DueCounts Read(DbConnection &bank, const QString &questionTable, qint64 today);

    // Chapter 0 is the whole bank; a type index runs 0 to 4 (see kQuestionTypes).
    int count(int chapter, int typeIndex) const;
    // Over every type.
    int count(int chapter) const;

private:
    using Row = std::array<int, 5>;
    std::map<int, Row> byChapter_;
    Row bank_{};
};

} // namespace tiku
