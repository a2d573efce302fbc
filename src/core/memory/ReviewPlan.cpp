/*
 * Reads each question's chapter and memory state in one query, then simulates the plan on copies
 * of those states. ForecastReviews takes every answered question through correct reviews with the
 * Fsrs model from today to the last day, counting reviews per day and averaging recall for the
 * bank and each chapter. PlanLastDay picks that last day from the study plan, and DueBars groups
 * the per-day counts into bars.
 */
#include "memory/ReviewPlan.h"

#include "platform/Database.h"
#include "store/Schema.h"

#include <QMap>
#include <algorithm>
#include <vector>

namespace tiku {

QList<PlanQuestion> ReadPlanQuestions(DbConnection &bank, const QString &table)
{
    std::vector<qint64> integers;
    std::vector<double> reals;
    bank.numberRows(QStringLiteral("select r.zh, m.id is not null, m.last_review, m.due_day, m.difficulty, m.stability "
                                   "from %1 as r left join %2 as m on m.id=r.id")
                        .arg(schema::questionRows(table), schema::memoryStates(table)),
                    4, integers, 2, reals);
    QList<PlanQuestion> questions;
    questions.reserve(qsizetype(reals.size() / 2));
    // Rows are counted from the reals, two per row. A question with no memory row reads its Null
    // columns as 0, so its flag in row[1] is 0 and it keeps no state.
    for (size_t i = 0; i < reals.size() / 2; ++i) {
        const qint64 *row = &integers[i * 4];
        PlanQuestion q{int(row[0]), std::nullopt};
        if (row[1] != 0)
            q.state = memory::MemoryState{reals[i * 2], reals[i * 2 + 1], row[2], row[3]};
        questions.append(q);
    }
    return questions;
}

namespace {

// Running totals for one group; share() turns them into means, and gives zeros for an empty group
// instead of dividing by zero.
struct Sums {
    int questions = 0;
    double today = 0;
    double lastDay = 0;

    void add(double recallToday, double recallLastDay)
    {
        ++questions;
        today += recallToday;
        lastDay += recallLastDay;
    }
    RecallShare share(int chapter) const
    {
        return questions == 0 ? RecallShare{chapter, 0, 0, 0}
                              : RecallShare{chapter, questions, today / questions, lastDay / questions};
    }
};

// Elapsed days are clamped at 0, so a day before the last review counts as none elapsed.
double recallOn(const memory::Fsrs &model, const memory::MemoryState &s, qint64 day)
{
    return model.retrievability(double(std::max<qint64>(0, day - s.lastDay)), s.stability);
}

} // namespace

ReviewForecast ForecastReviews(const memory::Fsrs &model, std::span<const PlanQuestion> questions, qint64 today,
                               qint64 lastDay)
{
    ReviewForecast f;
    f.firstDay = today;
    f.lastDay = std::max(today, lastDay);
    // One slot per day, both ends included: today 100 and lastDay 103 give four slots, indexed day
    // - today.
    f.due = QList<int>(f.lastDay - today + 1, 0);
    Sums bank;
    QMap<int, Sums> chapters;
    for (const PlanQuestion &q : questions) {
        // operator[] creates the chapter's entry here, so a chapter whose questions were all never
        // answered still appears, with zero means.
        Sums &chapter = chapters[q.chapter];
        if (!q.state) {
            ++f.unanswered;
            bank.add(0, 0);
            chapter.add(0, 0);
            continue;
        }
        memory::MemoryState s = *q.state;
        const double recallToday = recallOn(model, s, today);
        if (s.dueDay < today)
            ++f.overdue;
        // Each review comes after the one before, so this ends.
        for (qint64 day = std::max(s.dueDay, today); day <= f.lastDay; day = s.dueDay) {
            // An overdue question lands in today's slot, index 0. Each simulated correct answer
            // moves dueDay on, and the loop carries on from that day.
            ++f.due[day - today];
            s = model.review(s, day, true);
        }
        const double recallLast = recallOn(model, s, f.lastDay);
        bank.add(recallToday, recallLast);
        chapter.add(recallToday, recallLast);
    }
    f.bank = bank.share(0);
    for (auto it = chapters.cbegin(); it != chapters.cend(); ++it)
        f.chapters.append(it->share(it.key()));
    return f;
}

qint64 PlanLastDay(const StudyPlan &plan, qint64 today)
{
    if (plan.examDate.isValid() && plan.examDate.toJulianDay() >= today)
        return plan.examDate.toJulianDay();
    return today + kDaysWithoutExam - 1;
}

QList<DueBar> DueBars(const ReviewForecast &forecast)
{
    const int days = int(forecast.due.size());
    // Past kMostDailyBars days each bar covers seven days. For example, 61 days give nine bars,
    // and the last covers only days 56 to 60.
    const int width = days > kMostDailyBars ? 7 : 1;
    QList<DueBar> bars;
    for (int from = 0; from < days; from += width) {
        const int to = std::min(days, from + width);
        int count = 0;
        for (int d = from; d < to; ++d)
            count += forecast.due[d];
        bars.append({forecast.firstDay + from, forecast.firstDay + to - 1, count});
    }
    return bars;
}

} // namespace tiku
