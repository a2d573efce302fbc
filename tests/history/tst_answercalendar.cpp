// The answer log as local days: counts per day, runs of days with answers, the share right by week.
#include "history/AnswerCalendar.h"
#include "platform/Database.h"
#include "store/AnswerLog.h"
#include "support/TestSupport.h"

#include <QTimeZone>
#include <QtTest>

using namespace tiku;
using namespace tiku::test;

namespace {

// Beijing time, whatever the machine's zone: a day there ends at 16:00 UTC.
QDateTime beijing(const QDate &day, const QTime &time)
{
    // A fixed offset of eight hours with no daylight rule, so 23:50 there on 3 March is 15:50 UTC
    // the same day.
    return QDateTime(day, time, QTimeZone(8 * 3600));
}

// Each read takes 20:00 on this day as now; 2 March is its Monday, which the week checks rely on.
const QDate kToday(2026, 3, 4); // a Wednesday

} // namespace

class AnswerCalendarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    // Recreated before every test slot, so each one starts from a bank with an empty answer log.
    std::unique_ptr<DbConnection> bank;

    // Inserts one answer row for the bank's question id; the event id is random, so the same
    // question answered at the same time still adds a new row; the time is stored as UTC seconds
    // and right as 0 or 1.
    void answer(int id, const QDateTime &at, bool right)
    {
        bank->execute("insert into zkcg14zhjcb_log(event_id, id, at, right, answer, seconds, mode) "
                      "values(lower(hex(randomblob(16))), ?, ?, ?, '1', 0, 1)",
                      {id, at.toSecsSinceEpoch(), right ? 1 : 0});
    }
    // The history as seen at 20:00 Beijing time today, so its today is kToday's Julian day.
    AnswerHistory read() { return ReadAnswerHistory(*bank, "zkcg14zhjcb", beijing(kToday, QTime(20, 0))); }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        bank = std::make_unique<DbConnection>(folder->dataPath("test.dat"));
        // Run before any answer() insert, which needs the log table to be there.
        answerlog::Ensure(*bank, "zkcg14zhjcb");
    }
    void cleanup()
    {
        // Released in the reverse order of init, so the connection goes before the folder that
        // holds its file.
        bank.reset();
        folder.reset();
    }

    // 23:50 and 00:10 local time are two days, though the same day in UTC.
    void answersCountOnTheirLocalDay()
    {
        // 23:50 and 00:10 are 15:50 and 16:10 UTC on 3 March; local days split them, giving one
        // answer yesterday and two today.
        answer(1, beijing(kToday.addDays(-1), QTime(23, 50)), true);
        answer(2, beijing(kToday, QTime(0, 10)), false);
        answer(3, beijing(kToday, QTime(8, 0)), true);
        answer(1, beijing(kToday.addDays(-30), QTime(12, 0)), true);
        const AnswerHistory h = read();
        QCOMPARE(h.today, kToday.toJulianDay());
        QCOMPARE(h.days.size(), 3);
        QCOMPARE(h.days[0].day, kToday.addDays(-30).toJulianDay());
        QCOMPARE(h.days[1].day, kToday.addDays(-1).toJulianDay());
        QCOMPARE(h.days[1].answers, 1);
        QCOMPARE(h.days[2].day, kToday.toJulianDay());
        QCOMPARE(h.days[2].answers, 2);
        // The run of yesterday and today is 2; the answer thirty days ago stands alone, so the
        // longest is also 2.
        const Streaks s = StreaksOf(h.days, h.today);
        QCOMPARE(s.current, 2);
        QCOMPARE(s.longest, 2);
    }

    // Offsets from today of the days with answers → the current run and the longest.
    void streaks_data()
    {
        QTest::addColumn<QList<int>>("daysAgo");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("longest");
        // A run ending yesterday still counts with none yet today; a gap at day 5 leaves 4 to 0 as
        // a current run of five against 9 to 6 as four.
        QTest::newRow("none") << QList<int>{} << 0 << 0;
        QTest::newRow("today only") << QList<int>{0} << 1 << 1;
        QTest::newRow("up to yesterday, none yet today") << QList<int>{3, 2, 1} << 3 << 3;
        QTest::newRow("last two days ago: the run is over") << QList<int>{4, 3, 2} << 0 << 3;
        QTest::newRow("a gap breaks the run") << QList<int>{9, 8, 7, 6, 4, 3, 2, 1, 0} << 5 << 5;
        QTest::newRow("the longest run was earlier") << QList<int>{20, 19, 18, 17, 16, 15, 1, 0} << 2 << 6;
    }
    void streaks()
    {
        QFETCH(QList<int>, daysAgo);
        QFETCH(int, current);
        QFETCH(int, longest);
        // One answer per day, at 19:00 local, so the number of days equals the number of offsets.
        for (int ago : daysAgo)
            answer(1, beijing(kToday.addDays(-ago), QTime(19, 0)), true);
        const AnswerHistory h = read();
        QCOMPARE(h.days.size(), daysAgo.size());
        const Streaks s = StreaksOf(h.days, h.today);
        QCOMPARE(s.current, current);
        QCOMPARE(s.longest, longest);
    }

    void theCalendarStartsOnAMondayAYearBack()
    {
        // A year back from Wednesday 4 March 2026 is Tuesday 4 March 2025, whose Monday is the
        // 3rd.
        const qint64 start = CalendarStart(kToday.toJulianDay());
        QCOMPARE(QDate::fromJulianDay(start).dayOfWeek(), 1);
        QCOMPARE(QDate::fromJulianDay(start), QDate(2025, 3, 3));
        // Weeks run Monday to Sunday: the Wednesday and the Sunday after it both map to 2 March.
        QCOMPARE(MondayOf(kToday.toJulianDay()), QDate(2026, 3, 2).toJulianDay());
        QCOMPARE(MondayOf(QDate(2026, 3, 8).toJulianDay()), QDate(2026, 3, 2).toJulianDay());
    }

    // Per chapter and for every chapter together, by week from Monday; answers before the year shown are left out.
    void sharesRightByWeekAndChapter()
    {
        const int chapterOf1 = bank->scalar("select zh from zkcg14zhjcb where id=1").toInt();
        // The lowest id whose chapter differs from question 1's gives a second chapter to compare.
        const int other = bank->scalar("select id from zkcg14zhjcb where zh<>? order by id", {chapterOf1}).toInt();
        const int chapterOfOther = bank->scalar("select zh from zkcg14zhjcb where id=?", {other}).toInt();
        answer(1, beijing(QDate(2026, 3, 2), QTime(9, 0)), true);  // Monday
        answer(1, beijing(QDate(2026, 3, 4), QTime(9, 0)), false); // Wednesday, the same week
        answer(other, beijing(QDate(2026, 3, 3), QTime(9, 0)), true);
        // 23:00 on Sunday is still Sunday locally, so it falls in the week of 23 February.
        answer(1, beijing(QDate(2026, 3, 1), QTime(23, 0)), true); // Sunday, the week before
        // 2024 is before the calendar start of 3 March 2025, so this answer is missing from the
        // weeks but still counts among the days.
        answer(1, beijing(QDate(2024, 3, 1), QTime(9, 0)), false); // long ago
        const AnswerHistory h = read();
        // The group for all chapters together, numbered 0, comes first, then one group per
        // chapter.
        QCOMPARE(h.weekly.size(), 3);
        const ChapterWeeks &all = h.weekly[0];
        QCOMPARE(all.chapter, 0);
        QCOMPARE(all.weeks.size(), 2);
        QCOMPARE(all.weeks[0].monday, QDate(2026, 2, 23).toJulianDay());
        QCOMPARE(all.weeks[1].monday, QDate(2026, 3, 2).toJulianDay());
        // Monday right, Tuesday right in the other chapter, Wednesday wrong: three answers, two
        // right.
        QCOMPARE(all.weeks[1].answers, 3);
        QCOMPARE(all.weeks[1].right, 2);
        const auto chapter = [&h](int number) {
            // Fails the test when no group has the chapter number asked for.
            for (const ChapterWeeks &c : h.weekly)
                if (c.chapter == number)
                    return c;
            failLoudly(QStringLiteral("no weeks of chapter %1").arg(number));
        };
        QCOMPARE(chapter(chapterOf1).weeks.size(), 2);
        // Question 1's chapter had one right of two in the week of 2 March.
        QCOMPARE(chapter(chapterOf1).weeks[1].share(), 0.5);
        QCOMPARE(chapter(chapterOfOther).weeks.size(), 1);
        QCOMPARE(chapter(chapterOfOther).weeks[0].share(), 1.0);
        QCOMPARE(h.days.size(), 5); // every day, however old, for the longest run
    }
};

QTEST_MAIN(AnswerCalendarTest)
#include "tst_answercalendar.moc"
