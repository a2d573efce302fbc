// "今日该复习" on the chapter selection at 100,000 questions with the history of BenchLog.h (states
// made as of a day after the last answers): the due count per chapter and type, as opening the
// selection or a click on the filter reads it, beside the floor, plain SQLite counting the due
// states alone from their due_day index. Goal: 2 ms or less.
#include "BenchLog.h"
#include "PlainSqlite.h"

#include "memory/Fsrs.h"
#include "memory/MemoryFold.h"
#include "rules/AnswerHistoryRules.h"
#include "selection/ChapterSelectionModel.h"
#include "selection/DueCounts.h"
#include "store/AnswerLog.h"

#include <QCoreApplication>

using namespace tiku;

namespace {

const QDateTime kNow(QDate(2026, 2, 1), QTime(12, 0));

// The selection's day: the day the states were made.
class FixedClock final : public Clock {
public:
    QDateTime now() const override { return kNow; }
    qint64 steadyMs() const override { return 0; }
};

qint64 today()
{
    return memory::DayOf(kNow.toSecsSinceEpoch(), kNow.offsetFromUtc());
}

benchbank::Bank &bankWithStates()
{
    static benchbank::Bank *b = [] {
        benchbank::Bank &bank = benchbank::bankWithLog();
        DbConnection conn(bank.bankPath());
        answerlog::Recompute(conn, bank.table(), memory::Fsrs{}, kNow);
        return &bank;
    }();
    return *b;
}

// What the counts stand on, to be checked by eye once.
void printSummary(benchbank::Bank &b)
{
    DbConnection bank(b.bankPath());
    const QString states = schema::memoryStates(b.table());
    std::fprintf(
        stderr, "answered %lld, with a state %lld, due by %s %lld\n",
        bank.scalar(QStringLiteral("select count(*) from %1 where selnum>1").arg(schema::questionRows(b.table())))
            .toLongLong(),
        bank.scalar(QStringLiteral("select count(*) from ") + states).toLongLong(),
        qPrintable(kNow.date().toString(Qt::ISODate)),
        bank.scalar(QStringLiteral("select count(*) from %1 where due_day<=?").arg(states), {today()}).toLongLong());
    const DueCounts due = DueCounts::Read(bank, b.table(), today());
    std::fprintf(stderr, "  due per chapter:");
    for (int chapter = 1; chapter <= 20; ++chapter)
        std::fprintf(stderr, " %d:%d", chapter, due.count(chapter));
    std::fprintf(stderr, "\n  due per type:");
    for (int t = 0; t < 5; ++t)
        std::fprintf(stderr, " %d", due.count(0, t));
    std::fprintf(stderr, "\n");
}

void BM_DueCounts(benchmark::State &state)
{
    benchbank::Bank &b = bankWithStates();
    DbConnection bank(b.bankPath());
    PlainSqlite plain(b.bankPath());
    const QString floorSql =
        QStringLiteral("select count(*) from %1 where due_day<=%2").arg(schema::memoryStates(b.table())).arg(today());
    Spent program, floor;
    for (auto _ : state) {
        program.add([&] { benchmark::DoNotOptimize(DueCounts::Read(bank, b.table(), today()).count(0)); });
        floor.add([&] { benchmark::DoNotOptimize(plain.run(floorSql)); });
    }
    reportBeside(state, program, floor);
}
BENCHMARK(BM_DueCounts)->Unit(benchmark::kMillisecond)->Iterations(50);

// A click on "今日该复习" in the opened selection: the counts read afresh and the filter composed.
void BM_ClickOnDueFilter(benchmark::State &state)
{
    bankWithStates();
    std::unique_ptr<SessionState> s = benchbank::openSession(benchbank::kLoggedQuestions);
    const FixedClock clock;
    s->Clock = &clock;
    ChapterSelectionModel selection(*s);
    selection.open();
    PlainSqlite plain(benchbank::bankOf(benchbank::kLoggedQuestions).bankPath());
    const QString floorSql = QStringLiteral("select count(*) from %1 where due_day<=%2")
                                 .arg(schema::memoryStates(s->Bank.table))
                                 .arg(today());
    Spent program, floor;
    for (auto _ : state) {
        selection.chooseHistory(0);
        program.add([&] { selection.chooseHistory(kDueFilter); });
        floor.add([&] { benchmark::DoNotOptimize(plain.run(floorSql)); });
    }
    reportBeside(state, program, floor);
    state.counters["due"] = selection.selectedCount();
}
BENCHMARK(BM_ClickOnDueFilter)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    printSummary(bankWithStates()); // written once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchbank::removeBanks();
    return 0;
}
