// tiku-bank import of a candidate's bank of N rows (100,000 unless TIKU_BENCH_QUESTIONS says
// otherwise), as CSV and as .xlsx, beside the floor: plain SQLite inserting the same CSV rows as
// they are, in the same rounds (3 unless TIKU_BENCH_ROUNDS says otherwise). The import runs as its
// own process, so its peak memory is its own.
#include "BenchText.h"
#include "PlainImport.h"

#include "import/XlsxTableWriter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

const QStringList kHeader = {"题型", "章节", "题干", "选项A", "选项B", "选项C", "选项D", "答案", "解析", "知识点"};

int questionCount()
{
    const int n = qEnvironmentVariableIntValue("TIKU_BENCH_QUESTIONS");
    return n > 0 ? n : 100000;
}

// The same rows as a CSV file and as a workbook: 45% single, 35% multiple, 20% true/false
// choice, texts of about 120 and 300 characters, twenty chapters by name.
struct GeneratedBank {
    QTemporaryDir dir;
    GeneratedBank()
    {
        QFile csv(csvPath());
        csv.open(QIODevice::WriteOnly);
        tiku::XlsxTableWriter xlsx(xlsxPath(), QStringLiteral("题库"));
        csv.write(csvLine(kHeader));
        xlsx.row(kHeader);
        Generator g(2028);
        for (int i = 0; i < questionCount(); ++i) {
            const int slot = g.pick(100);
            const QString type = slot < 45   ? QStringLiteral("单选")
                                 : slot < 80 ? QStringLiteral("多选")
                                             : QStringLiteral("判断");
            const bool choice = slot < 80;
            const QString answer = slot < 45 ? QString(QChar(u'A' + g.pick(4)))
                                   : choice  ? QStringLiteral("A,C,D")
                                             : QStringLiteral("对");
            const QStringList row{type,
                                  QStringLiteral("第%1章").arg(g.pick(20) + 1),
                                  g.text(110 + g.pick(20)),
                                  choice ? g.text(18) : QString(),
                                  choice ? g.text(18) : QString(),
                                  choice ? g.text(18) : QString(),
                                  choice ? g.text(18) : QString(),
                                  answer,
                                  g.text(300),
                                  g.text(10)};
            csv.write(csvLine(row));
            xlsx.row(row);
        }
        if (!xlsx.finish())
            qFatal("cannot write the workbook");
    }
    QString csvPath() const { return dir.filePath("bank.csv"); }
    QString xlsxPath() const { return dir.filePath("bank.xlsx"); }
};

GeneratedBank &bank()
{
    static GeneratedBank b;
    return b;
}

// A data folder whose bank file holds no bank yet.
void emptyBankFile(const QString &dataDir)
{
    QDir().mkpath(dataDir);
    sqlite3 *db = nullptr;
    sqlite3_open(QDir(dataDir).filePath("test.dat").toUtf8().constData(), &db);
    sqlite3_exec(db, "create table zhang(zjh text, tbn text)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each round runs the floor and then the import, so that both meet the same load; the fastest
// of each is reported, being the least disturbed by whatever else the machine runs.
int rounds()
{
    const int n = qEnvironmentVariableIntValue("TIKU_BENCH_ROUNDS");
    return n > 0 ? n : 3;
}

Run fastest(const Run &a, const Run &b)
{
    if (a.seconds == 0)
        return b;
    return {std::min(a.seconds, b.seconds), std::min(a.cpuSeconds, b.cpuSeconds), std::max(a.peakMiB, b.peakMiB)};
}

void importFile(benchmark::State &state, const QString &path)
{
    Run run{}, floor{};
    for (auto _ : state) {
        for (int round = 0; round < rounds(); ++round) {
            QTemporaryDir work;
            floor = fastest(floor, importPlainly(bank().csvPath(), work.filePath("plain.db"), int(kHeader.size())));
            emptyBankFile(work.filePath("data"));
            run = fastest(run, runTikuBank({"import", path, work.filePath("data"), "--code", "b", "--title", "基准"}));
        }
        state.SetIterationTime(run.seconds);
    }
    reportRun(state, run, floor, questionCount());
    state.counters["floor_s"] = floor.seconds;
    state.counters["floor_cpu_s"] = floor.cpuSeconds;
}

void BM_ImportCsv(benchmark::State &state)
{
    importFile(state, bank().csvPath());
}

void BM_ImportXlsx(benchmark::State &state)
{
    importFile(state, bank().xlsxPath());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    bank(); // generated once, outside the timings
    for (auto [name, function] : {std::pair{"BM_ImportCsv", &BM_ImportCsv}, std::pair{"BM_ImportXlsx", &BM_ImportXlsx}})
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
