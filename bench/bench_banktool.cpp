// tiku-bank build on a generated source of N questions (100,000 unless TIKU_BENCH_QUESTIONS says
// otherwise), beside the floor: plain SQLite importing the same CSV rows as they are (libcsv, one
// prepared insert, one transaction). The build runs as its own process, so its peak memory is its own.
#include "BenchText.h"
#include "PlainImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChapters = 20;
constexpr int kColumns = 14;

const QString kSettings =
    QStringLiteral(R"({"Tt": 150, "Tj": 30, "MNdaixt": 16, "MNduoxt": 10, "MNpaixt": 0, "MNbudxt": 0,
 "MNalixt": 4, "DFdaixt": 1, "DFduoxt": 2, "DFpaixt": 1, "DFbudxt": 0, "DFalixt": 16, "QF": 0,
 "TBcolor": "#EFEFEF", "DDcolor": "#00FF00", "DCcolor": "#FF80FF", "YXcolor": "#C0FFFF", "TMcolor": "#FEF9BC",
 "FMcolor": "#FFFFFF", "ColorTz": "#4F4F4F", "ColorXz": "#4F4F4F", "ColorJz": "#400080", "ColorDz": "#0000FF",
 "ColorSz": "#FF8040", "MyShop": "", "MyTx": "", "MyQQ": "", "SoftName": "基准", "MyTel": "基准", "MyEmail": ""})");

// A source folder of `n` questions: 44% single, 30% multiple, 17% true/false, 7% calculation and
// 2% comprehensive choice, texts of about 120 and 300 characters, no pictures.
struct GeneratedSource {
    QTemporaryDir dir;
    explicit GeneratedSource(int n)
    {
        QDir(dir.path()).mkpath("b");
        QFile settings(dir.filePath("settings.json"));
        settings.open(QIODevice::WriteOnly);
        settings.write(kSettings.toUtf8());
        QStringList chapters;
        for (int c = 1; c <= kChapters; ++c)
            chapters << QStringLiteral("\"第%1章\"").arg(c);
        QFile bank(dir.filePath("b/bank.json"));
        bank.open(QIODevice::WriteOnly);
        bank.write(QStringLiteral(R"({"code": "zkcg14", "table": "zkcg14zhjcb", "title": "基准", "chapters": [%1]})")
                       .arg(chapters.join(','))
                       .toUtf8());
        QFile csv(dir.filePath("b/questions.csv"));
        csv.open(QIODevice::WriteOnly);
        csv.write("id,chapter,type,question,A,B,C,D,E,answer,explanation,point,paper,picture\r\n");
        Generator g(2027);
        for (int id = 1; id <= n; ++id) {
            const int slot = g.pick(100);
            const int type = slot < 44 ? 1 : slot < 74 ? 2 : slot < 91 ? 3 : slot < 98 ? 5 : 6;
            const bool choice = type <= 2;
            const QString answer = type == 1   ? QString(QChar(u'A' + g.pick(4)))
                                   : type == 2 ? QStringLiteral("ACD")
                                               : QStringLiteral("A");
            QString explanation = g.text(300);
            if (id % 10 == 0)
                explanation.insert(150, u'\n');
            csv.write(
                csvLine({QString::number(id), QString::number(g.pick(kChapters) + 1), QString::number(type),
                         g.text(110 + g.pick(20)), choice ? g.text(18) : QString(), choice ? g.text(18) : QString(),
                         choice ? g.text(18) : QString(), choice ? g.text(18) : QString(), QString(), answer,
                         explanation, g.text(10), QString::number(id % 3 + 1), QString()}));
        }
    }
    QString csvPath() const { return dir.filePath("b/questions.csv"); }
};

int questionCount()
{
    const int n = qEnvironmentVariableIntValue("TIKU_BENCH_QUESTIONS");
    return n > 0 ? n : 100000;
}

GeneratedSource &source()
{
    static GeneratedSource s(questionCount());
    return s;
}

// --- tiku-bank build, as a process of its own ---

Run runBuild(const QString &sourceDir, const QString &dataDir)
{
    return runTikuBank({"build", sourceDir, dataDir});
}

Run floorRun{};

void BM_PlainSqliteImport(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir work;
        floorRun = importPlainly(source().csvPath(), work.filePath("plain.db"), kColumns);
        state.SetIterationTime(floorRun.seconds);
    }
    state.counters["questions"] = questionCount();
    state.counters["cpu_s"] = floorRun.cpuSeconds;
}

void BM_TikuBankBuild(benchmark::State &state)
{
    Run run{};
    for (auto _ : state) {
        QTemporaryDir work;
        run = runBuild(source().dir.path(), work.filePath("data"));
        state.SetIterationTime(run.seconds);
    }
    reportRun(state, run, floorRun, questionCount());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    source(); // generated once, outside the timings
    benchmark::RegisterBenchmark("BM_PlainSqliteImport", BM_PlainSqliteImport)
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_TikuBankBuild", BM_TikuBankBuild)
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
