// Recomputing every question's memory state from the answer log (after a merge of logs or a
// change of the desired retention), beside plain SQLite reading the same log in the same order.
// The bank of BenchBank.h (100,000 questions, counts from before the log) gets a log of about
// 1,000,000 answers: 90 % of the questions answered 2 to 20 times, at gaps growing from two days,
// three in four answers right.
#include "BenchBank.h"
#include "PlainSqlite.h"

#include "memory/Fsrs.h"
#include "store/AnswerLog.h"

#include <QCoreApplication>

using namespace tiku;

namespace {

constexpr int kQuestions = 100000;

void writeLog(benchbank::Bank &b)
{
    DbConnection bank(b.bankPath());
    const QString log = schema::answerLog(b.table());
    const QString h = QString::fromLatin1(benchbank::kHash).replace(QStringLiteral("i"), QStringLiteral("q.id"));
    const qint64 start = QDateTime(QDate(2025, 1, 6), QTime(8, 0)).toSecsSinceEpoch();
    bank.transaction();
    bank.execute(
        QStringLiteral("with recursive k(n) as (select 0 union all select n+1 from k where n<19) "
                       "insert into %1(event_id, id, at, right, answer, seconds, mode) "
                       "select lower(hex(randomblob(16))), q.id, %2 + (q.id%600)*60 + k.n*(k.n+1)*86400, "
                       "(q.id*7919 + k.n*104729)%100 < 75, '1', 30, 1 from %3 q join k on k.n < 2 + (%4/10)%19 "
                       "where %4%10 <> 0 order by 3")
            .arg(log)
            .arg(start)
            .arg(schema::questionRows(b.table()), h));
    // The counters count the logged answers too.
    bank.execute(QStringLiteral("update %1 set selnum=selnum+c.n, rightnum=rightnum+c.r from "
                                "(select id, count(*) as n, sum(right) as r from %2 group by id) as c where c.id=%1.id")
                     .arg(schema::questionRows(b.table()), log));
    bank.commit();
    const QueryResult r = bank.query(QStringLiteral("select count(*), count(distinct id), avg(right) from ") + log);
    std::fprintf(stderr, "log of %lld answers over %lld questions, %.0f %% right\n", r.rows[0][0].toLongLong(),
                 r.rows[0][1].toLongLong(), r.rows[0][2].toDouble() * 100);
}

benchbank::Bank &bankWithLog()
{
    static benchbank::Bank *b = [] {
        benchbank::Bank &bank = benchbank::bankOf(kQuestions);
        writeLog(bank);
        return &bank;
    }();
    return *b;
}

void BM_RecomputeAllStates(benchmark::State &state)
{
    benchbank::Bank &b = bankWithLog();
    DbConnection bank(b.bankPath());
    PlainSqlite plain(b.bankPath());
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0));
    Spent program, floor;
    for (auto _ : state) {
        program.add([&] { answerlog::Recompute(bank, b.table(), memory::Fsrs{}, now); });
        floor.add([&] {
            benchmark::DoNotOptimize(plain.run(
                QStringLiteral("select id, at, right from %1 order by id, at").arg(schema::answerLog(b.table()))));
        });
    }
    reportBeside(state, program, floor);
    state.counters["states"] =
        bank.scalar(QStringLiteral("select count(*) from ") + schema::memoryStates(b.table())).toDouble();
    state.counters["due_today"] =
        bank.scalar(QStringLiteral("select count(*) from %1 where due_day<=?").arg(schema::memoryStates(b.table())),
                    {now.date().toJulianDay()})
            .toDouble();
}
BENCHMARK(BM_RecomputeAllStates)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bankWithLog(); // written once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchbank::removeBanks();
    return 0;
}
