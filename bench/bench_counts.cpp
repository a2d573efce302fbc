// The counts of the chapter selection on banks of 100,000 and 1,000,000 questions with an answer
// history: a click on a chapter, and a click on a history filter over the whole bank, each beside
// the same statements in plain SQLite in the same run. The banks are written once per run in a
// temporary folder; their texts are short, since every count is answered from an index.
#include "PlainSqlite.h"
#include "selection/ChapterSelectionModel.h"
#include "selection/SelectionSql.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/QuestionStorage.h"
#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>

using namespace tiku;

namespace {

struct CountingBank {
    QTemporaryDir dir;
    SessionState s;
    std::unique_ptr<ChapterSelectionModel> selection;
    std::unique_ptr<PlainSqlite> plain;

    explicit CountingBank(int questions)
    {
        QDir().mkpath(dir.filePath("data"));
        const QString path = dir.filePath("data/test.dat");
        {
            DbConnection bank(path, DbConnection::Mode::CreateIfMissing);
            bank.execute(schema::kCreateChapterTable);
            for (const QString &sql : schema::createQuestionTable(thisbuild::kBankTable))
                bank.execute(sql);
            bank.transaction();
            for (int chapter = 1; chapter <= 20; ++chapter)
                bank.execute("insert into zhang(zjh, tbn) values(?, ?)", {QString("第%1章").arg(chapter), thisbuild::kBankCode});
            // The shipped bank's type mix per 59 questions; a history of up to six answers, some wrong, some marked.
            bank.execute(QStringLiteral(
                "with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                "insert into zkcg14zhjcb(id, tm, A, B, C, D, da, jx, zsd, zh, th, tx, selnum, rightnum, bz) "
                "select i, '题', '甲', '乙', '丙', '丁', '1', '解', '点', i%20+1, 1, "
                "case when i%59<26 then 1 when i%59<44 then 2 when i%59<54 then 3 when i%59<58 then 5 else 6 end, "
                "1+(i*7)%7, 1, (i%13=0) from n").arg(questions));
            bank.execute("update zkcg14zhjcb set rightnum=1+(id*3)%selnum");
            bank.commit();
            EnsureQuestionStorage(bank, thisbuild::kBankTable);
        }
        s.ProgramDir = dir.path();
        s.BankTable = thisbuild::kBankTable;
        s.BankCode = thisbuild::kBankCode;
        selection = std::make_unique<ChapterSelectionModel>(s);
        selection->open();
        plain = std::make_unique<PlainSqlite>(path);
    }

    // The statements a click runs, as the program composes them.
    QStringList clickStatements(int chapter, int history) const
    {
        QStringList sql;
        const QString rows = schema::questionRows(s.BankTable);
        if (chapter > 0)
            sql << QStringLiteral("select count(*) from %1 where zh=%2").arg(rows).arg(chapter);
        for (QuestionType type : kQuestionTypes)
            sql << QStringLiteral("select count(*) from %1 where tx=%2").arg(rows).arg(typeCode(type))
                       + selectionsql::chapterFilter(chapter) + selectionsql::historyFilter(history);
        return sql;
    }
};

CountingBank &bankOf(int questions)
{
    static std::map<int, std::unique_ptr<CountingBank>> banks;
    auto &b = banks[questions];
    if (!b)
        b = std::make_unique<CountingBank>(questions);
    return *b;
}

void report(benchmark::State &bench, double program, double worst, double floor)
{
    const double n = double(bench.iterations());
    bench.counters["program_ms"] = program / n;
    bench.counters["worst_click_ms"] = worst;
    bench.counters["floor_ms"] = floor / n;
    bench.counters["x_floor"] = program / floor;
}

// A click on chapter 1, 2, … 20 in turn, under no history filter.
void BM_ChapterClick(benchmark::State &bench)
{
    CountingBank &b = bankOf(int(bench.range(0)));
    b.selection->chooseHistory(0);
    double program = 0, worst = 0, floor = 0;
    int chapter = 0;
    for (auto _ : bench) {
        chapter = chapter % 20 + 1;
        const double ms = millisecondsOf([&] { b.selection->chooseChapter(chapter); });
        bench.SetIterationTime(ms / 1000);
        program += ms;
        worst = std::max(worst, ms);
        const QStringList sql = b.clickStatements(chapter, 0);
        floor += millisecondsOf([&] { for (const QString &q : sql) b.plain->run(q); });
    }
    report(bench, program, worst, floor);
}
BENCHMARK(BM_ChapterClick)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

// "全部试题", then a click on the history filters 3 to 7 in turn.
void BM_WholeBankHistoryClick(benchmark::State &bench)
{
    CountingBank &b = bankOf(int(bench.range(0)));
    b.selection->chooseChapter(0);
    double program = 0, worst = 0, floor = 0;
    int history = 2;
    for (auto _ : bench) {
        history = history == 7 ? 3 : history + 1;
        const double ms = millisecondsOf([&] { b.selection->chooseHistory(history); });
        bench.SetIterationTime(ms / 1000);
        program += ms;
        worst = std::max(worst, ms);
        const QStringList sql = b.clickStatements(0, history);
        floor += millisecondsOf([&] { for (const QString &q : sql) b.plain->run(q); });
    }
    report(bench, program, worst, floor);
}
BENCHMARK(BM_WholeBankHistoryClick)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
