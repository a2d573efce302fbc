// "导出所选试题…" of the shipped bank's 1,210 questions into a PDF, and of four copies of them
// (4,840), beside the floor: the plain SQLite read of the same rows, pictures included, in the
// same run. Reports the CPU time of the export, its threads together, and the growth of resident
// memory during it, to show it flat.
#include "banks/ChosenBank.h"
#include "PlainSqlite.h"
#include "export/SelectionPdf.h"
#include "export/SelectionQuestions.h"
#include "navigation/Application.h"
#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>
#include <ctime>

using namespace tiku;

namespace {

constexpr std::array<bool, 5> kAllTypes = {true, true, true, true, true};

// The shipped bank built by tiku-bank, with `copies` − 1 more copies of its questions under new ids.
struct ShippedBankFolder {
    QTemporaryDir dir;
    explicit ShippedBankFolder(int copies)
    {
        QProcess tool;
        tool.start(QDir(QCoreApplication::applicationDirPath()).filePath("tiku-bank"),
                   {"build", TIKU_SHIPPED_BANK, dir.filePath("data")});
        if (!tool.waitForFinished(600000) || tool.exitCode() != 0)
            qFatal("tiku-bank build failed: %s", tool.readAllStandardError().constData());
        DbConnection bank(bankPath());
        // Through the question view, whose insert trigger fills every table it stands on.
        QStringList copied = schema::kQuestionColumns;
        copied.replace(copied.indexOf("id"), "id+%2");
        const QString copySql = QString("insert into %1(%3) select %4 from %1 where id<100000")
                                    .arg(thisbuild::kBankTable, schema::kQuestionColumns.join(", "), copied.join(", "));
        bank.transaction();
        for (int copy = 1; copy < copies; ++copy)
            bank.execute(copySql.arg(copy * 100000));
        bank.commit();
    }
    QString bankPath() const { return dir.filePath("data/test.dat"); }
};

SessionState &stateOn(const ShippedBankFolder &folder)
{
    static SessionState s;
    s.BankConn.reset();
    s.ProgramDir = folder.dir.path();
    s.Bank = BankOfThisBuild();
    const CodecAlphabets a = BuildCodecAlphabets();
    s.CodecAlphabet1 = a.first;
    s.CodecAlphabet2 = a.second;
    OpenBankDb(s);
    return s;
}

void compareExport(benchmark::State &bench, int copies)
{
    const ShippedBankFolder folder(copies);
    SessionState &s = stateOn(folder);
    PlainSqlite plain(folder.bankPath());
    const QString floorSql = QStringLiteral("select * from ") + thisbuild::kBankTable
                             + selectionsql::selectedQuestionsTail(kAllTypes, QString(), QString());
    const PdfTitlePage title{
        QStringLiteral("试题本"), {QStringLiteral("科目：财务成本管理")}, QStringLiteral("财管习题1 · 试题本")};
    QStringList captions{QString()};
    for (int chapter = 1; chapter <= 20; ++chapter)
        captions << QStringLiteral("第%1章").arg(chapter);
    double program = 0, cpu = 0, floor = 0, growth = 0, size = 0;
    int questions = 0;
    for (auto _ : bench) {
        QTemporaryFile pdf;
        pdf.open();
        const double before = residentMegabytes();
        double peak = before;
        const std::clock_t cpuBefore = std::clock();
        const double ms = millisecondsOf([&] {
            SelectionQuestions selection(s, kAllTypes);
            questions = selection.count();
            // Memory is read every eighth question: reading it at each one took a tenth of a second.
            WriteSelectionPdf(pdf, selection, title, captions, AnswerPlacement::BelowEachQuestion,
                              [&peak](int done, int) {
                                  if (done % 8 == 0)
                                      peak = std::max(peak, residentMegabytes());
                                  return true;
                              });
        });
        bench.SetIterationTime(ms / 1000);
        cpu += double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC;
        program += ms;
        growth = std::max(growth, peak - before);
        size = double(pdf.size()) / (1024.0 * 1024.0);
        floor += millisecondsOf([&] { plain.run(floorSql); });
    }
    const double n = double(bench.iterations());
    bench.counters["questions"] = questions;
    bench.counters["program_ms"] = program / n;
    // Of both threads: the painter's and the one decoding pictures and reading the HTML ahead of it.
    bench.counters["program_cpu_ms"] = cpu / n;
    bench.counters["floor_ms"] = floor / n;
    bench.counters["x_floor"] = program / floor;
    bench.counters["rss_growth_MB"] = growth;
    bench.counters["pdf_MB"] = size;
    CloseBankDb(s);
}

void BM_ExportShippedBank(benchmark::State &bench)
{
    compareExport(bench, 1);
}
BENCHMARK(BM_ExportShippedBank)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportFourCopies(benchmark::State &bench)
{
    compareExport(bench, 4);
}
BENCHMARK(BM_ExportFourCopies)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallChineseLocale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
