#pragma once
// The floor the program is measured against: the same statements through SQLite's own C
// interface, on a connection of their own, with nothing of the program around them.

#include <QElapsedTimer>
#include <QString>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <utility>

class PlainSqlite {
public:
    explicit PlainSqlite(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The program's settings, so that the floor writes and caches as it does.
        sqlite3_busy_timeout(db_, 5000);
        run(QStringLiteral("pragma synchronous=NORMAL"));
        run(QStringLiteral("pragma cache_size=-16000"));
    }
    ~PlainSqlite() { sqlite3_close(db_); }
    PlainSqlite(const PlainSqlite &) = delete;
    PlainSqlite &operator=(const PlainSqlite &) = delete;

    // Steps through every row, reading each column as the program would; returns the last row's column 0.
    qint64 run(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        qint64 last = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            last = sqlite3_column_int64(st, 0);
            for (int i = 1; i < sqlite3_column_count(st); ++i)
                sqlite3_column_text(st, i);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return last;
    }

    // A statement prepared once and run many times, with one bound integer or none.
    class Statement {
    public:
        Statement(sqlite3 *db, sqlite3_stmt *st) : db_(db), st_(st) {}
        ~Statement() { sqlite3_finalize(st_); }
        Statement(Statement &&o) noexcept : db_(o.db_), st_(std::exchange(o.st_, nullptr)) {}
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;
        void run(std::optional<qint64> value = std::nullopt)
        {
            if (value)
                sqlite3_bind_int64(st_, 1, *value);
            while (sqlite3_step(st_) == SQLITE_ROW) {
            }
            const int rc = sqlite3_reset(st_);
            if (rc != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(db_));
        }

    private:
        sqlite3 *db_;
        sqlite3_stmt *st_;
    };
    Statement prepare(const QString &sql)
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
            != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return Statement(db_, st);
    }

private:
    sqlite3 *db_ = nullptr;
};

// Milliseconds that `work` takes.
template <typename Work> double millisecondsOf(Work &&work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

// Milliseconds of this process's processor time, system calls included: on a busy machine the
// wall time holds the other processes' turns too.
inline double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and processor time of `work`, added to the totals.
struct Spent {
    double wall = 0, cpu = 0;
    template <typename Work> double add(Work &&work)
    {
        const double cpuBefore = cpuMilliseconds();
        const double ms = millisecondsOf(work);
        cpu += cpuMilliseconds() - cpuBefore;
        wall += ms;
        return ms;
    }
};

// program_ms, floor_ms and their ratio per iteration, in wall and processor time.
inline void reportBeside(benchmark::State &bench, const Spent &program, const Spent &floor)
{
    const double n = double(bench.iterations());
    bench.counters["program_ms"] = program.wall / n;
    bench.counters["floor_ms"] = floor.wall / n;
    bench.counters["x_floor"] = program.wall / floor.wall;
    bench.counters["program_cpu_ms"] = program.cpu / n;
    bench.counters["floor_cpu_ms"] = floor.cpu / n;
    bench.counters["x_floor_cpu"] = program.cpu / floor.cpu;
}

// Resident memory of this process in megabytes.
inline double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * 4096.0 / (1024.0 * 1024.0);
}
