// Recomputing every question's memory state from the answer log (after a merge of logs or a
// change of the desired retention), beside plain SQLite reading the same log in the same order.
// The bank and its log of about 1,000,000 answers are those of BenchLog.h.
#include "BenchLog.h"
#include "PlainSqlite.h"

#include "memory/Fsrs.h"
#include "store/AnswerLog.h"

#include <QCoreApplication>

using namespace tiku;

namespace {

void BM_RecomputeAllStates(benchmark::State &state)
{
    benchbank::Bank &b = benchbank::bankWithLog();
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
    benchbank::bankWithLog(); // written once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchbank::removeBanks();
    return 0;
}
