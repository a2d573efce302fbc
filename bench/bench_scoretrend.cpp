// "成绩走势" over a score history of 1,000 and 10,000 sessions: reading the rows and building the
// window with both charts, drawn once, beside reading the same rows in plain SQLite.
#include "PlainSqlite.h"
#include "exam/ScoreTrendChart.h"
#include "history/StudyProgress.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/Schema.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace tiku;

namespace {

struct ScoreFile {
    QTemporaryDir dir;
    std::unique_ptr<DbConnection> db;
    std::unique_ptr<PlainSqlite> plain;

    explicit ScoreFile(int sessions)
    {
        const QString path = dir.filePath("score.dat");
        db = std::make_unique<DbConnection>(path, DbConnection::Mode::CreateIfMissing);
        db->execute(schema::kCreateScoreTable);
        const QStringList modes = {"章节练习", "章节测试", "全真模拟"};
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        db->transaction();
        for (int i = 0; i < sessions; ++i) // several a day, now and then one with nothing answered
            db->execute("insert into score values(?,?,'财管习题1','全部试题',?,0,20,?,'0:05:03')",
                        {modes[i % 3], start.addSecs(i * 5400).toString(schema::kScoreTimeFormat), (i * 37) % 101,
                         i % 50 == 0 ? 0 : 18});
        db->commit();
        plain = std::make_unique<PlainSqlite>(path);
    }
};

ScoreFile &fileOf(int sessions)
{
    static std::map<int, std::unique_ptr<ScoreFile>> files;
    auto &f = files[sessions];
    if (!f)
        f = std::make_unique<ScoreFile>(sessions);
    return *f;
}

QList<ChapterMastery> twentyChapters()
{
    QList<ChapterMastery> chapters;
    for (int i = 1; i <= 20; ++i)
        chapters.append({i, QStringLiteral("第%1章").arg(i), 60, i * 2});
    return chapters;
}

void BM_ScoreTrendWindow(benchmark::State &bench)
{
    ScoreFile &f = fileOf(int(bench.range(0)));
    const QList<ChapterMastery> chapters = twentyChapters();
    SessionState state;
    double program = 0, floor = 0, reading = 0;
    for (auto _ : bench) {
        const double ms = millisecondsOf([&] {
            StudyCharts charts;
            reading += millisecondsOf([&] { charts = StudyCharts{ReadScoreTrend(*f.db), chapters}; });
            ScoreTrendChart window(state, charts, nullptr);
            benchmark::DoNotOptimize(window.grab());
        });
        bench.SetIterationTime(ms / 1000);
        program += ms;
        floor += millisecondsOf([&] { f.plain->run(selectionsql::scoreTrend()); });
    }
    const double n = double(bench.iterations());
    bench.counters["program_ms"] = program / n;
    bench.counters["reading_ms"] = reading / n;
    bench.counters["floor_ms"] = floor / n;
    bench.counters["goal_ms"] = 200;
}
BENCHMARK(BM_ScoreTrendWindow)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
