/*
 * Turns the bank's answer log into counts per local day, weekly shares of right answers per
 * chapter, and runs of answering days. Days are Julian day numbers computed in SQL from a log time
 * and the UTC offset of `now`. A week is a day number divided by 7, so its Monday is that number
 * times 7, as MondayOf gives.
 */
#include "history/AnswerCalendar.h"

#include "memory/MemoryFold.h"
#include "platform/Database.h"
#include "store/Schema.h"

#include <QMap>
#include <algorithm>
#include <vector>

namespace tiku {

namespace {

constexpr qint64 kJulianDayOf1970 = 2440588;

// The local day of a logged answer, as memory::DayOf counts it.
QString dayOfAnswer(const QString &at, int offset)
{
    return QStringLiteral("(%1 + (%2 + %3)/86400)").arg(kJulianDayOf1970).arg(at).arg(offset);
}

} // namespace

// For example, day 15 leaves 15 % 7 = 1, so its Monday is day 14.
qint64 MondayOf(qint64 day)
{
    // Julian day 0 was a Monday.
    return day - day % 7;
}

qint64 CalendarStart(qint64 today)
{
    return MondayOf(today) - 7 * (kCalendarWeeks - 1);
}

AnswerHistory ReadAnswerHistory(DbConnection &bank, const QString &table, const QDateTime &now)
{
    const int offset = now.offsetFromUtc();
    AnswerHistory history;
    history.today = memory::DayOf(now.toSecsSinceEpoch(), offset);
    const QString log = schema::answerLog(table);
    for (const auto &[day, answers] :
         bank.integerPairs(QStringLiteral("select %1 as d, count(*) from %2 group by d order by d")
                               .arg(dayOfAnswer("at", offset), log)))
        history.days.append({day, int(answers)});

    // The UTC second at which the calendar's first local day begins. At an offset of +3600 this is
    // an hour before that day's UTC midnight.
    const qint64 from = (CalendarStart(history.today) - kJulianDayOf1970) * 86400 - offset;
    std::vector<qint64> rows;
    std::vector<double> none;
    bank.numberRows(QStringLiteral("select r.zh, %1/7 as w, count(*), sum(l.right) from %2 as l join %3 as r "
                                   "on r.id=l.id where l.at>=%4 group by r.zh, w order by r.zh, w")
                        .arg(dayOfAnswer("l.at", offset), log, schema::questionRows(table))
                        .arg(from),
                    4, rows, 0, none);
    QMap<qint64, WeekShare> together;
    // numberRows fills `rows` flat, four values per group: chapter, week number, answers and
    // right. Groups come sorted by chapter, then week, so a new ChapterWeeks starts whenever the
    // chapter changes.
    for (size_t i = 0; i < rows.size(); i += 4) {
        const int chapter = int(rows[i]);
        const WeekShare week{rows[i + 1] * 7, int(rows[i + 2]), int(rows[i + 3])};
        if (history.weekly.isEmpty() || history.weekly.last().chapter != chapter)
            history.weekly.append(ChapterWeeks{chapter, {}});
        history.weekly.last().weeks.append(week);
        WeekShare &all = together[week.monday];
        all.monday = week.monday;
        all.answers += week.answers;
        all.right += week.right;
    }
    history.weekly.prepend(ChapterWeeks{0, together.values()});
    return history;
}

Streaks StreaksOf(const QList<DayCount> &days, qint64 today)
{
    Streaks streaks;
    int run = 0;
    qint64 previous = 0;
    for (const DayCount &d : days) {
        if (d.answers <= 0 || d.day > today)
            continue;
        // Needs days oldest first: a day right after the last counted one extends the run, and a
        // gap restarts it. Days 10, 11 and 13 with today 14 give longest 2 and current 1.
        run = (run > 0 && d.day == previous + 1) ? run + 1 : 1;
        previous = d.day;
        streaks.longest = std::max(streaks.longest, run);
    }
    if (run > 0 && previous >= today - 1)
        streaks.current = run;
    return streaks;
}

} // namespace tiku
