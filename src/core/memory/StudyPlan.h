#pragma once
// What the candidate plans for a bank: the day of the exam, and how sure they want to be of a
// question when it comes round again (the desired retention the memory model schedules for).
// Kept per bank in the score file, which every upgrade keeps.

#include "memory/Fsrs.h"

#include <QDate>
#include <QString>

namespace tiku {

class DbConnection;

struct StudyPlan {
    QDate examDate; // null when none is set
    double desiredRetention = memory::kDefaultRetention;

    memory::Fsrs model() const { return memory::Fsrs(desiredRetention); }
    bool operator==(const StudyPlan &) const = default;
};

inline constexpr double kLowestRetention = 0.70;
inline constexpr double kHighestRetention = 0.97;

// The plan kept for the bank whose code is `bankCode`, or the defaults; a retention out of range
// reads as the default. Throws DbError.
StudyPlan ReadStudyPlan(DbConnection &scores, const QString &bankCode);
// Keeps `plan` for the bank whose code is `bankCode`, its retention held in range. Throws DbError.
void WriteStudyPlan(DbConnection &scores, const QString &bankCode, const StudyPlan &plan);

} // namespace tiku
