// tiku-bank build on a generated source of N questions (100,000 unless TIKU_BENCH_QUESTIONS says
// otherwise), beside the floor: plain SQLite importing the same CSV rows as they are (libcsv, one
// prepared insert, one transaction). The build runs as its own process, so its peak memory is its own.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <csv.h>
#include <random>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int kChapters = 20;
constexpr int kColumns = 14;

const QString kSettings =
    QStringLiteral(R"({"Tt": 150, "Tj": 30, "MNdaixt": 16, "MNduoxt": 10, "MNpaixt": 0, "MNbudxt": 0,
 "MNalixt": 4, "DFdaixt": 1, "DFduoxt": 2, "DFpaixt": 1, "DFbudxt": 0, "DFalixt": 16, "QF": 0,
 "TBcolor": "#EFEFEF", "DDcolor": "#00FF00", "DCcolor": "#FF80FF", "YXcolor": "#C0FFFF", "TMcolor": "#FEF9BC",
 "FMcolor": "#FFFFFF", "ColorTz": "#4F4F4F", "ColorXz": "#4F4F4F", "ColorJz": "#400080", "ColorDz": "#0000FF",
 "ColorSz": "#FF8040", "MyShop": "", "MyTx": "", "MyQQ": "", "SoftName": "基准", "MyTel": "基准", "MyEmail": ""})");

// Text of the subject's own words, so sizes in code page 936 and UTF-8 are those of real questions.
const QString kWords = QStringLiteral("企业价值评估资本成本现金流量折现率净现值内含报酬率债券股票期权风险收益"
                                      "营运资本管理存货应收账款本量利分析边际贡献盈亏临界点全面预算标准成本作业"
                                      "责任会计业绩评价杠杆系数每股收益股利政策筹资投资项目财务报表分析预测");
const QString kPunctuation = QStringLiteral("，。；、（）：");

class Generator {
public:
    explicit Generator(unsigned seed) : engine_(seed) {}
    QString text(int length)
    {
        QString s;
        s.reserve(length);
        for (int i = 0; i < length; ++i)
            s += i % 17 == 16 ? kPunctuation[pick(int(kPunctuation.size()))] : kWords[pick(int(kWords.size()))];
        return s;
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937 engine_;
};

QByteArray csvLine(const QStringList &cells)
{
    QByteArray line;
    for (int i = 0; i < cells.size(); ++i) {
        const QByteArray cell = cells[i].toUtf8();
        QByteArray quoted(cell.size() * 2 + 2, '\0');
        quoted.resize(
            qsizetype(csv_write(quoted.data(), size_t(quoted.size()), cell.constData(), size_t(cell.size()))));
        line += (i ? "," : "") + quoted;
    }
    return line + "\r\n";
}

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

// --- the floor: every CSV value inserted as it is ---

struct Importer {
    sqlite3_stmt *insert = nullptr;
    std::vector<std::string> cells;
    bool header = true;
    static void onField(void *data, size_t n, void *self)
    {
        static_cast<Importer *>(self)->cells.emplace_back(static_cast<const char *>(data), n);
    }
    static void onRow(int, void *self)
    {
        auto *im = static_cast<Importer *>(self);
        if (!im->header && im->cells.size() == kColumns) {
            for (int i = 0; i < kColumns; ++i)
                sqlite3_bind_text(im->insert, i + 1, im->cells[i].data(), int(im->cells[i].size()), SQLITE_STATIC);
            if (sqlite3_step(im->insert) != SQLITE_DONE)
                qFatal("insert failed");
            sqlite3_reset(im->insert);
        }
        im->header = false;
        im->cells.clear();
    }
};

struct Run {
    double seconds;    // wall clock
    double cpuSeconds; // user and system
    double peakMiB;
};

double cpuSeconds(const rusage &u)
{
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

Run importPlainly(const QString &csvPath, const QString &dbPath)
{
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    if (sqlite3_open(dbPath.toUtf8().constData(), &db) != SQLITE_OK)
        qFatal("cannot open %s", qPrintable(dbPath));
    sqlite3_exec(
        db, "create table q(id, chapter, type, question, A, B, C, D, E, answer, explanation, point, paper, picture)",
        nullptr, nullptr, nullptr);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    Importer im;
    sqlite3_prepare_v2(db, "insert into q values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &im.insert, nullptr);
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

// --- tiku-bank build, as a process of its own ---

Run runBuild(const QString &sourceDir, const QString &dataDir)
{
    const QByteArray tool = QDir(QCoreApplication::applicationDirPath()).filePath("tiku-bank").toUtf8();
    const QByteArray src = sourceDir.toUtf8(), data = dataDir.toUtf8();
    char *argv[] = {const_cast<char *>(tool.constData()), const_cast<char *>("build"),
                    const_cast<char *>(src.constData()), const_cast<char *>(data.constData()), nullptr};
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.constData(), nullptr, nullptr, argv, environ) != 0)
        qFatal("cannot start %s", tool.constData());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        qFatal("tiku-bank build failed");
    return {seconds, cpuSeconds(usage), usage.ru_maxrss / 1024.0};
}

Run floorRun{};

void BM_PlainSqliteImport(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir work;
        floorRun = importPlainly(source().csvPath(), work.filePath("plain.db"));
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
    state.counters["questions"] = questionCount();
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_MiB"] = run.peakMiB;
    // On a busy machine wall times swing with the load; the CPU times compare the work done.
    if (floorRun.seconds > 0) {
        state.counters["x_floor"] = run.seconds / floorRun.seconds;
        state.counters["x_floor_cpu"] = run.cpuSeconds / floorRun.cpuSeconds;
    }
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
