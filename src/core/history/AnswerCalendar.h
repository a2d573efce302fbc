#pragma once
// The answer log as days: how many answers were given on each local day, the runs of days with
// answers, and per chapter the share right week by week.

#include <QDateTime>
#include <QList>
#include <QString>

namespace tiku {

class DbConnection;

struct DayCount {
    qint64 day = 0; // Julian day number of the local day
    int answers = 0;
};

struct WeekShare {
    qint64 monday = 0; // Julian day number of the week's Monday
    int answers = 0;
    int right = 0;
    double share() const { return answers > 0 ? double(right) / answers : 0; }
};

struct ChapterWeeks {
    int chapter = 0;        // 0 for every chapter together
    QList<WeekShare> weeks; // weeks with answers, oldest first
};

struct AnswerHistory {
    qint64 today = 0;
    QList<DayCount> days;       // every day with answers, oldest first
    QList<ChapterWeeks> weekly; // every chapter together, then each chapter with answers in the weeks shown
};

// Weeks the calendar and the weekly shares show, the current one the last.
inline constexpr int kCalendarWeeks = 53;

// The Monday of the week of `day`.
qint64 MondayOf(qint64 day);
// The first day the calendar shows: the Monday kCalendarWeeks − 1 weeks before today's.
qint64 CalendarStart(qint64 today);

// The answers of `table`'s log by local day at the offset from UTC of `now`, and the weekly shares
// from CalendarStart on. Throws DbError.
AnswerHistory ReadAnswerHistory(DbConnection &bank, const QString &table, const QDateTime &now);

struct Streaks {
    int current = 0; // days with answers in a row, ending today, or yesterday when today has none yet
    int longest = 0;
};

Streaks StreaksOf(const QList<DayCount> &days, qint64 today);

} // namespace tiku
