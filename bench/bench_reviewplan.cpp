// The review plan of 复习计划 over the 100,000 questions of BenchBank.h with the exam a year away:
// reading every question's chapter and memory state in one query, then simulating each answered
// question's reviews up to the exam day, beside plain SQLite reading the same rows. The states are
// made from the counters five months before the plan's today, so every answered question is
// overdue and reviewed from today on: the most work a plan can have.
#include "BenchBank.h"
#include "PlainSqlite.h"

#include "memory/ReviewPlan.h"
#include "store/AnswerLog.h"

#include <QCoreApplication>

using namespace tiku;

namespace {

constexpr int kQuestions = 100000;
const QDate kToday(2026, 6, 1);

benchbank::Bank &bankWithStates()
{
    static benchbank::Bank *b = [] {
        benchbank::Bank &bank = benchbank::bankOf(kQuestions);
        DbConnection db(bank.bankPath());
        answerlog::Ensure(db, bank.table(), QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        return &bank;
    }();
    return *b;
}

void BM_ReviewPlanForAYear(benchmark::State &state)
{
    benchbank::Bank &b = bankWithStates();
    DbConnection bank(b.bankPath());
    PlainSqlite plain(b.bankPath());
    const memory::Fsrs model;
    const qint64 today = kToday.toJulianDay();
    const qint64 exam = kToday.addYears(1).toJulianDay();
    const QString rows = QStringLiteral("select r.zh, m.id is not null, m.last_review, m.due_day, m.difficulty, "
                                        "m.stability from %1 as r left join %2 as m on m.id=r.id")
                             .arg(schema::questionRows(b.table()), schema::memoryStates(b.table()));
    Spent program, floor, reading, simulating;
    ReviewForecast forecast;
    for (auto _ : state) {
        program.add([&] {
            QList<PlanQuestion> questions;
            reading.add([&] { questions = ReadPlanQuestions(bank, b.table()); });
            simulating.add([&] {
                forecast = ForecastReviews(model, questions, today, exam);
                benchmark::DoNotOptimize(DueBars(forecast));
            });
        });
        floor.add([&] { benchmark::DoNotOptimize(plain.run(rows)); });
    }
    reportBeside(state, program, floor);
    const double n = double(state.iterations());
    state.counters["read_ms"] = reading.wall / n;
    state.counters["simulate_ms"] = simulating.wall / n;
    state.counters["goal_ms"] = 1000;
    state.counters["answered"] = kQuestions - forecast.unanswered;
    state.counters["reviews"] = std::accumulate(forecast.due.begin(), forecast.due.end(), 0.0);
    state.counters["recall_exam_pct"] = 100 * forecast.bank.lastDay;
}
BENCHMARK(BM_ReviewPlanForAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bankWithStates(); // written once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchbank::removeBanks();
    return 0;
}
