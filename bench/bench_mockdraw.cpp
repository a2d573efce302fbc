// Drawing a mock paper of 100 single, 60 multiple, 100 true/false, 40 calculation and 4 comprehensive
// questions on the banks of BenchBank.h, the previous paper's flags cleared first, beside the floor in
// the same run: plain SQLite drawing the same paper with "order by random()" per type. At 100,000
// questions also the plain way of the recordset era: one recordset of the undrawn questions per drawn question.
#include "BenchBank.h"
#include "PlainSqlite.h"
#include "builders/MockPaperDraw.h"
#include "builders/TestBuilder.h"
#include "platform/Recordset.h"
#include "session/Connections.h"
#include "session/SessionState.h"

#include <QCoreApplication>

using namespace tiku;

namespace {

constexpr std::array<int, 5> kPlan = {100, 60, 100, 40, 4};
constexpr std::array<int, 5> kTypeCodes = {1, 2, 3, 5, 6};

std::map<int, std::unique_ptr<SessionState>> &states()
{
    static std::map<int, std::unique_ptr<SessionState>> all;
    return all;
}

SessionState &stateOf(int questions)
{
    std::unique_ptr<SessionState> &s = states()[questions];
    if (!s) {
        s = benchbank::openSession(questions);
        s->PlanCount = kPlan;
    }
    return *s;
}

// The same paper in plain SQL: a random sample of each choice type, a run from a random start of the others.
void plainDraw(PlainSqlite &plain, const QString &table, RandomSource &random)
{
    const QString rows = schema::questionRows(table);
    const QString flags = schema::questionFlags(table);
    plain.run(QStringLiteral("begin"));
    plain.run(QStringLiteral("delete from ") + flags);
    for (int t = 0; t < 5; ++t) {
        const QString pick =
            t < 3 ? QStringLiteral("order by random()")
                  : QStringLiteral("and id>=%1 order by id")
                        .arg(random.below(plain.run(QStringLiteral("select max(id) from %1").arg(rows))));
        plain.run(
            QStringLiteral("insert into %1(id, tx, havesel, da) select id, tx, 1, da from %2 where tx=%3 %4 limit %5")
                .arg(flags, rows)
                .arg(kTypeCodes[t])
                .arg(pick)
                .arg(kPlan[t]));
    }
    plain.run(QStringLiteral("commit"));
}

int flaggedCount(SessionState &s)
{
    return s.BankConn->scalar(QStringLiteral("select count(*) from %1 where havesel=1").arg(s.Bank.table)).toInt();
}

void BM_MockDraw(benchmark::State &bench)
{
    SessionState &s = stateOf(int(bench.range(0)));
    PlainSqlite plain(benchbank::bankOf(int(bench.range(0))).bankPath());
    Spent program, floor;
    for (auto _ : bench) {
        bench.SetIterationTime(program.add([&] {
            ResetSelection(s);
            DrawMockPaper(s);
        }) / 1000);
        floor.add([&] { plainDraw(plain, s.Bank.table, s.Random); });
    }
    reportBeside(bench, program, floor);
    ResetSelection(s);
    DrawMockPaper(s);
    bench.counters["flagged"] = flaggedCount(s);
}
BENCHMARK(BM_MockDraw)->Apply(benchbank::sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference: per drawn choice or true/false question one recordset of the undrawn questions of
// its type, moved to a random row and flagged; calculation and comprehensive one block each.
void literalDraw(SessionState &s)
{
    const std::array<QString, 5> conditions = {" where tx=1 and havesel=0", " where tx=2 and havesel=0",
                                               " where tx= 3  and havesel=0", " where tx= 5  and havesel=0",
                                               " where tx= 6  and havesel=0"};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < s.PlanCount[t]; ++i) {
            Recordset rs(*s.BankConn, s.Bank.table, conditions[t]);
            rs.moveFirst();
            rs.move(s.Random.below(rs.recordCount()));
            rs.setField("havesel", 1);
            rs.update();
        }
    for (int t = 3; t < 5; ++t) {
        const int m = s.PlanCount[t];
        if (m == 0)
            continue;
        Recordset rs(*s.BankConn, s.Bank.table, conditions[t]);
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

void BM_MockDrawOneRecordsetPerQuestion(benchmark::State &bench)
{
    SessionState &s = stateOf(int(bench.range(0)));
    for (auto _ : bench) {
        ResetSelection(s);
        literalDraw(s);
    }
    bench.counters["flagged"] = flaggedCount(s);
}
BENCHMARK(BM_MockDrawOneRecordsetPerQuestion)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    states().clear();
    benchbank::removeBanks();
    return 0;
}
