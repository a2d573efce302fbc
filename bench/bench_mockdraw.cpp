// Drawing a mock paper of 100 single, 60 multiple, 100 true/false, 40 calculation and 4 comprehensive
// questions from a bank of 100,000: our draw (each type's candidates read once, sampled in memory)
// beside the reference that opens one recordset per drawn question.
#include "builders/MockPaperDraw.h"
#include "builders/TestBuilder.h"
#include "platform/Recordset.h"
#include "session/SessionState.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tiku;

namespace {

constexpr int kQuestions = 100000;
const QString kTable = QStringLiteral("bank");
constexpr std::array<int, 5> kPlan = {100, 60, 100, 40, 4};

struct BigBank {
    QTemporaryDir dir;
    SessionState s;
    BigBank()
    {
        s.BankTable = kTable;
        s.PlanCount = kPlan;
        s.BankConn = std::make_unique<DbConnection>(dir.filePath("test.dat"), DbConnection::Mode::CreateIfMissing);
        DbConnection &bank = *s.BankConn;
        for (const QString &sql : schema::createQuestionTable(kTable))
            bank.execute(sql);
        for (const QString &index : schema::createQuestionIndexes(kTable))
            bank.execute(index);
        // 30,000 single, 20,000 multiple, 30,000 true/false, 10,000 calculation, 10,000 comprehensive.
        const int types[] = {1, 1, 1, 2, 2, 3, 3, 3, 5, 6};
        bank.transaction();
        for (int id = 1; id <= kQuestions; ++id)
            bank.execute("insert into bank(id, tm, A, B, C, D, da, jx, zsd, zh, th, tx) "
                         "values(?, '题', '甲', '乙', '丙', '丁', '1', '解', '点', ?, 1, ?)",
                         {id, id % 20 + 1, types[id % 10]});
        bank.commit();
    }
};

BigBank &bigBank()
{
    static BigBank b;
    return b;
}

// The reference: per drawn choice or true/false question one recordset of the undrawn questions of
// its type, moved to a random row and flagged; calculation and comprehensive one block each.
void literalDraw(SessionState &s)
{
    const std::array<QString, 5> conditions = {" where tx=1 and havesel=0", " where tx=2 and havesel=0",
                                               " where tx= 3  and havesel=0", " where tx= 5  and havesel=0",
                                               " where tx= 6  and havesel=0"};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < s.PlanCount[t]; ++i) {
            Recordset rs(*s.BankConn, s.BankTable, conditions[t]);
            rs.moveFirst();
            rs.move(s.Random.below(rs.recordCount()));
            rs.setField("havesel", 1);
            rs.update();
        }
    for (int t = 3; t < 5; ++t) {
        const int m = s.PlanCount[t];
        if (m == 0)
            continue;
        Recordset rs(*s.BankConn, s.BankTable, conditions[t]);
        const int n = rs.recordCount();
        rs.moveFirst();
        rs.move(std::min(s.Random.below(n), n - m));
        for (int i = 0; i < m; ++i) {
            rs.setField("havesel", 1);
            if (i < m - 1)
                rs.moveNext();
        }
        rs.update();
    }
}

int flaggedCount(SessionState &s)
{
    return s.BankConn->scalar("select count(*) from bank where havesel=1").toInt();
}

void BM_MockDraw(benchmark::State &bench)
{
    SessionState &s = bigBank().s;
    for (auto _ : bench) {
        ResetSelection(s);
        DrawMockPaper(s);
    }
    bench.counters["flagged"] = flaggedCount(s);
}
BENCHMARK(BM_MockDraw)->Unit(benchmark::kMillisecond);

void BM_MockDrawOneRecordsetPerQuestion(benchmark::State &bench)
{
    SessionState &s = bigBank().s;
    for (auto _ : bench) {
        ResetSelection(s);
        literalDraw(s);
    }
    bench.counters["flagged"] = flaggedCount(s);
}
BENCHMARK(BM_MockDrawOneRecordsetPerQuestion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bigBank();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
