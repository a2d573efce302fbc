#pragma once
// The floor of importing a CSV file: plain SQLite inserting the rows as they are (libcsv, one
// prepared insert, one transaction); and tiku-bank run as a process of its own, so that its
// peak memory is its own.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <csv.h>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

struct Run {
    double seconds;    // wall clock
    double cpuSeconds; // user and system
    double peakMiB;
};

double cpuSeconds(const rusage &u)
{
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Importer {
    sqlite3_stmt *insert = nullptr;
    int columns = 0;
    std::vector<std::string> cells;
    bool header = true;
    static void onField(void *data, size_t n, void *self)
    {
        static_cast<Importer *>(self)->cells.emplace_back(static_cast<const char *>(data), n);
    }
    static void onRow(int, void *self)
    {
        auto *im = static_cast<Importer *>(self);
        if (!im->header && int(im->cells.size()) == im->columns) {
            for (int i = 0; i < im->columns; ++i)
                sqlite3_bind_text(im->insert, i + 1, im->cells[i].data(), int(im->cells[i].size()), SQLITE_STATIC);
            if (sqlite3_step(im->insert) != SQLITE_DONE)
                qFatal("insert failed");
            sqlite3_reset(im->insert);
        }
        im->header = false;
        im->cells.clear();
    }
};

// Every CSV value of the rows of `columns` cells inserted as it is into a new table.
Run importPlainly(const QString &csvPath, const QString &dbPath, int columns)
{
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open(dbPath.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(dbPath));
    QStringList names, marks;
    for (int i = 0; i < columns; ++i) {
        names << QStringLiteral("c%1").arg(i);
        marks << QStringLiteral("?");
    }
    sqlite3_exec(db, QStringLiteral("create table q(%1)").arg(names.join(',')).toUtf8().constData(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    Importer im;
    im.columns = columns;
    sqlite3_prepare_v2(db, QStringLiteral("insert into q values(%1)").arg(marks.join(',')).toUtf8().constData(), -1,
                       &im.insert, nullptr);
    csv_parser parser;
    csv_init(&parser, CSV_STRICT);
    QFile csv(csvPath);
    csv.open(QIODevice::ReadOnly);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = csv.read(buffer.data(), buffer.size())) > 0;)
        csv_parse(&parser, buffer.constData(), size_t(n), Importer::onField, Importer::onRow, &im);
    csv_fini(&parser, Importer::onField, Importer::onRow, &im);
    csv_free(&parser);
    sqlite3_finalize(im.insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const double seconds = timer.nsecsElapsed() / 1e9;
    getrusage(RUSAGE_SELF, &after);
    return {seconds, cpuSeconds(after) - cpuSeconds(before), 0};
}

// tiku-bank beside the benchmark, with `args`; a failure ends the run.
Run runTikuBank(const QStringList &args)
{
    const QByteArray tool = QDir(QCoreApplication::applicationDirPath()).filePath("tiku-bank").toUtf8();
    std::vector<QByteArray> bytes{tool};
    for (const QString &a : args)
        bytes.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        qFatal("cannot start %s", tool.constData());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("tiku-bank %s failed", qPrintable(args.value(0)));
    return {seconds, cpuSeconds(usage), usage.ru_maxrss / 1024.0};
}

// The counters of a tiku-bank run of `questions` rows beside the floor's run.
void reportRun(benchmark::State &state, const Run &run, const Run &floor, int questions)
{
    state.counters["questions"] = questions;
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MiB"] = run.peakMiB;
    // On a busy machine wall times swing with the load; the CPU times compare the work done.
    if (floor.seconds > 0) {
        state.counters["x_floor"] = run.seconds / floor.seconds;
        state.counters["x_floor_cpu"] = run.cpuSeconds / floor.cpuSeconds;
    }
}

} // namespace
