// The chapter selection on the banks of BenchBank.h (a user's history): opening it, with its
// first click, and every later click on a chapter or a history filter (all nine), each beside the
// floor in the same run: plain SQLite counting the same selection from the question rows, the
// chapter's total and one count per type, as a click costs without the history tally.
#include "BenchBank.h"
#include "PlainSqlite.h"
#include "selection/ChapterSelectionModel.h"
#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/QuestionType.h"

#include <QCoreApplication>

using namespace tiku;

namespace {

struct Counting {
    std::unique_ptr<SessionState> s;
    std::unique_ptr<ChapterSelectionModel> selection;
    std::unique_ptr<PlainSqlite> plain;
};

std::map<int, std::unique_ptr<Counting>> &countings()
{
    static std::map<int, std::unique_ptr<Counting>> all;
    return all;
}

Counting &countingOf(int questions)
{
    std::unique_ptr<Counting> &c = countings()[questions];
    if (!c) {
        c = std::make_unique<Counting>();
        c->s = benchbank::openSession(questions);
        c->selection = std::make_unique<ChapterSelectionModel>(*c->s);
        c->selection->open(); // the tally is made on the first opening only
        c->plain = std::make_unique<PlainSqlite>(benchbank::bankOf(questions).bankPath());
    }
    return *c;
}

// What a click costs counted from the rows: the chapter's total and the five type counts.
qint64 plainClick(Counting &c, int chapter, int history)
{
    const QString rows = schema::questionRows(c.s->Bank.table);
    qint64 sum = c.plain->run(QStringLiteral("select count(*) from %1 where 1").arg(rows)
                              + selectionsql::chapterFilter(chapter));
    for (QuestionType type : kQuestionTypes)
        sum += c.plain->run(QStringLiteral("select count(*) from %1 where tx=%2").arg(rows).arg(typeCode(type))
                            + selectionsql::chapterFilter(chapter) + selectionsql::historyFilter(history));
    return sum;
}

void report(benchmark::State &bench, double program, double worst, double floor, double floorWorst)
{
    const double n = double(bench.iterations());
    bench.counters["program_ms"] = program / n;
    bench.counters["worst_ms"] = worst;
    bench.counters["floor_ms"] = floor / n;
    bench.counters["floor_worst_ms"] = floorWorst;
    bench.counters["x_floor"] = program / floor;
}

// Opening the screen (a new connection, as every visit makes) and its first click, a history
// filter over the whole bank; the floor is that click counted from the rows.
void BM_OpenAndFirstClick(benchmark::State &bench)
{
    Counting &c = countingOf(int(bench.range(0)));
    double program = 0, worst = 0, floor = 0, floorWorst = 0;
    int history = 0;
    for (auto _ : bench) {
        history = (history + 1) % kHistoryFilterCount;
        CloseBankDb(*c.s);
        const double ms = millisecondsOf([&] {
            c.selection->open();
            c.selection->chooseHistory(history);
        });
        bench.SetIterationTime(ms / 1000);
        program += ms;
        worst = std::max(worst, ms);
        const double f = millisecondsOf([&] { benchmark::DoNotOptimize(plainClick(c, 0, history)); });
        floor += f;
        floorWorst = std::max(floorWorst, f);
    }
    report(bench, program, worst, floor, floorWorst);
}
BENCHMARK(BM_OpenAndFirstClick)->Apply(benchbank::sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every chapter (and the whole bank) under every filter, in turn.
void BM_Click(benchmark::State &bench)
{
    Counting &c = countingOf(int(bench.range(0)));
    double program = 0, worst = 0, floor = 0, floorWorst = 0;
    int step = 0;
    for (auto _ : bench) {
        const int chapter = step % 21, history = (step / 21) % kHistoryFilterCount;
        ++step;
        const double ms = millisecondsOf([&] {
            c.selection->chooseChapter(chapter);
            c.selection->chooseHistory(history);
        });
        bench.SetIterationTime(ms / 1000);
        program += ms;
        worst = std::max(worst, ms);
        const double f = millisecondsOf([&] { benchmark::DoNotOptimize(plainClick(c, chapter, history)); });
        floor += f;
        floorWorst = std::max(floorWorst, f);
    }
    report(bench, program, worst, floor, floorWorst);
}
BENCHMARK(BM_Click)
    ->Apply(benchbank::sizes)
    ->Iterations(21 * kHistoryFilterCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    countings().clear();
    benchbank::removeBanks();
    return 0;
}
