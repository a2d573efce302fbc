#pragma once
// What keeping up with the reviews leads to: how many questions fall due on each day until the
// exam, if every question is reviewed on its due day (an overdue one today) and answered right,
// and how much of the bank is likely recalled today and on the exam day. Pure functions over the
// memory states, read once.

#include "memory/Fsrs.h"
#include "memory/StudyPlan.h"

#include <QList>
#include <QString>
#include <optional>
#include <span>

namespace tiku {

class DbConnection;

struct PlanQuestion {
    int chapter = 0;
    std::optional<memory::MemoryState> state; // none for a question never answered
};

// Every question of `table` with its chapter and memory state, in one query. Throws DbError.
QList<PlanQuestion> ReadPlanQuestions(DbConnection &bank, const QString &table);

struct RecallShare {
    int chapter = 0; // 0 for the whole bank
    int questions = 0;
    double today = 0;   // mean probability of recall today, a question never answered counting 0
    double lastDay = 0; // the same on the last day of the plan, after that day's reviews
};

struct ReviewForecast {
    qint64 firstDay = 0; // today, as a Julian day number
    qint64 lastDay = 0;  // the exam day, or the last of the days shown without one
    QList<int> due;      // per day from firstDay to lastDay: reviews that day, today's overdue ones included
    int overdue = 0;     // of today's reviews, those due before today
    int unanswered = 0;  // questions never answered: no state, never due
    RecallShare bank;
    QList<RecallShare> chapters; // every chapter with questions, in chapter order
};

// Simulates each question from `today` to `lastDay` (at least today) with `model`.
ReviewForecast ForecastReviews(const memory::Fsrs &model, std::span<const PlanQuestion> questions, qint64 today,
                               qint64 lastDay);

// Days shown when no exam date is set.
inline constexpr int kDaysWithoutExam = 30;
// Beyond this many days the due counts are shown by week.
inline constexpr int kMostDailyBars = 60;

// The last day the plan looks at: the exam day, or the last of kDaysWithoutExam days from today
// when none is set or it is past.
qint64 PlanLastDay(const StudyPlan &plan, qint64 today);

struct DueBar {
    qint64 firstDay = 0;
    qint64 lastDay = 0;
    int count = 0;
};

// The due counts as bars: one a day, or one per seven days from today when there are more than
// kMostDailyBars days.
QList<DueBar> DueBars(const ReviewForecast &forecast);

} // namespace tiku
