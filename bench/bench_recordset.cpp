// Opening a session of 50,000 questions and saving one answer.
#include "platform/Recordset.h"
#include "store/FieldCodec.h"
#include "store/QuestionStorage.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tiku;

namespace {

constexpr int kQuestions = 50000;

// A bank of kQuestions rows in a temporary folder, built once through bank() and removed along
// with the folder.
struct BigBank {
    QTemporaryDir dir;
    std::unique_ptr<DbConnection> db;
    BigBank()
    {
        db = std::make_unique<DbConnection>(dir.filePath("test.dat"), DbConnection::Mode::CreateIfMissing);
        for (const QString &sql : schema::createQuestionTable("q"))
            db->execute(sql);
        const CodecAlphabets a = BuildCodecAlphabets();
        const QString tm = EncodeQuestionText(QString(200, QChar(u'题')), a);
        const QByteArray pic(20000, 'p');
        // All 50,000 inserts share one transaction, committed before EnsureQuestionStorage runs.
        db->transaction();
        // Every row has havesel=1, and zh runs 1 to 20. tx takes id%5+1 with 4 turned into 6, so
        // id 3 gets type 6 and id 5 type 1. Every tenth row carries the 20,000-byte picture.
        for (int id = 1; id <= kQuestions; ++id)
            db->execute("insert into q(id, tm, A, B, C, D, da, jx, zh, tx, havesel, pic) "
                        "values(?,?,'甲','乙','丙','丁','1',?,?,?,1,?)",
                        {id, tm, tm, id % 20 + 1, (id % 5) + 1 == 4 ? 6 : (id % 5) + 1,
                         id % 10 == 0 ? QVariant(pic) : QVariant()});
        db->commit();
        EnsureQuestionStorage(*db, "q");
    }
};

BigBank &bank()
{
    static BigBank b;
    return b;
}

void BM_OpenSessionOf50000(benchmark::State &state)
{
    for (auto _ : state) {
        // Every row is flagged, so the recordset covers all 50,000 questions in tx, id order.
        Recordset rs(*bank().db, "q", " where havesel=1  order by tx,id ");
        benchmark::DoNotOptimize(rs.field("tm"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_OpenSessionOf50000)->Unit(benchmark::kMillisecond);

void BM_SaveOneAnswer(benchmark::State &state)
{
    Recordset rs(*bank().db, "q", " where havesel=1  order by tx,id ");
    int pos = 1;
    for (auto _ : state) {
        rs.moveTo(pos);
        // Both counters are read and raised by one, then update() saves the row as a single answer
        // would.
        rs.setField("selnum", rs.field("selnum").toInt() + 1);
        rs.setField("rightnum", rs.field("rightnum").toInt() + 1);
        rs.update();
        // pos walks 1 to kQuestions and wraps: 50,000 % 50,000 + 1 = 1.
        pos = pos % kQuestions + 1;
    }
}
BENCHMARK(BM_SaveOneAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bank(); // built once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
