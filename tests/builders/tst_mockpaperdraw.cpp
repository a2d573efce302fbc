/*
 * Checks that drawing a mock paper flags the planned number of questions of each type in a bank
 * table, and nothing else. initTestCase builds the table once in a temporary folder: it inserts
 * the five types interleaved, with rising ids that have gaps, and records each type's ids in
 * stored order. init clears every havesel flag before each test. A test sets PlanCount (and
 * sometimes Random) on the shared SessionState, calls DrawMockPaper or BuildMockPaper, and reads
 * the flags back per type through flaggedOfType. The statistical tests also call DrawOfType
 * directly with a seeded RandomSource, to check that picks and block starts are spread evenly.
 */
#include "builders/MockPaperDraw.h"
#include "session/SessionState.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <set>

using namespace tiku;

namespace {
const QString kTable = QStringLiteral("bank");
// Types interleaved in stored order, so that a type's consecutive rows have gaps in their ids.
constexpr std::array<int, 5> kTypeCodes = {1, 2, 3, 5, 6};
// Row counts per type, in the same order as kTypeCodes: 30 rows with tx=1 down to 6 rows with
// tx=6, 91 in all. The tests use them as the size of each type's pool.
constexpr std::array<int, 5> kBankCounts = {30, 20, 25, 10, 6};
} // namespace

using Plan = std::array<int, 5>;

class MockPaperDrawTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by every test. initTestCase opens its bank connection once, and each test only
    // rewrites PlanCount, Random or the havesel flags.
    SessionState s;
    // idsOfType[t] holds the ids inserted for kTypeCodes[t]. Since ids only grow, stored order is
    // also id order, and flaggedOfType relies on that.
    std::array<QList<qint64>, 5> idsOfType; // in stored order

    // Runs a query and returns its first column as 64-bit ids, one per result row.
    QList<qint64> ids(const QString &sql)
    {
        QList<qint64> out;
        for (const auto &row : s.BankConn->query(sql).rows)
            out << row[0].toLongLong();
        return out;
    }
    // Ordering by id gives the same order as idsOfType, because ids rise with insertion.
    QList<qint64> flaggedOfType(int t)
    {
        return ids(QStringLiteral("select id from bank where havesel=1 and tx=%1 order by id").arg(kTypeCodes[t]));
    }

private slots:
    void initTestCase()
    {
        s.Bank.table = kTable;
        s.BankConn = std::make_unique<DbConnection>(dir.filePath("test.dat"), DbConnection::Mode::CreateIfMissing);
        for (const QString &sql : schema::createQuestionTable(kTable))
            s.BankConn->execute(sql);
        for (const QString &index : schema::createQuestionIndexes(kTable))
            s.BankConn->execute(index);
        // Rows are inserted round-robin: each pass of the outer loop adds one row for every type
        // that still has some left, and the loop stops after a pass that adds none. The 6-row type
        // runs out after six passes, the 30-row type after thirty.
        std::array<int, 5> left = kBankCounts;
        qint64 id = 100;
        // One transaction around all inserts, committed after the loop.
        s.BankConn->transaction();
        for (bool any = true; any;) {
            any = false;
            for (int t = 0; t < 5; ++t) {
                // The post-decrement tests the count before lowering it, so a type with n rows is
                // inserted exactly n times. Later passes drive the count negative, and it still
                // fails the test.
                if (left[t]-- <= 0)
                    continue;
                any = true;
                // Steps by 1 or 2 depending on id % 3: 100 → 102 → 103 → 105 → 106. So ids rise
                // with gaps, even before interleaving spreads each type's rows further apart.
                id += 1 + id % 3;
                s.BankConn->execute("insert into bank(id, da, tx) values(?, '1', ?)", {id, kTypeCodes[t]});
                idsOfType[t] << id;
            }
        }
        s.BankConn->commit();
    }

    // QtTest calls init before each test function and each data row. Some tests also call it by
    // hand to clear the flags between draws.
    void init() { s.BankConn->execute("update bank set havesel=0"); }

    void eachTypeHoldsItsPlannedCount_data()
    {
        QTest::addColumn<Plan>("plan");
        QTest::newRow("two single, one multiple") << Plan{2, 1, 0, 0, 0};
        QTest::newRow("every type") << Plan{7, 5, 9, 3, 2};
        QTest::newRow("all calculation of the bank") << Plan{0, 0, 0, 10, 0};
        // A plan equal to the bank: every row of every type must end up flagged.
        QTest::newRow("whole bank") << kBankCounts;
    }
    void eachTypeHoldsItsPlannedCount()
    {
        QFETCH(Plan, plan);
        s.PlanCount = plan;
        // DrawMockPaper returns how many rows it drew of each type. With every plan here within
        // the bank, that equals the plan.
        QCOMPARE(DrawMockPaper(s), plan);
        int flagged = 0;
        for (int t = 0; t < 5; ++t) {
            const QList<qint64> drawn = flaggedOfType(t);
            QCOMPARE(int(drawn.size()), plan[t]);
            // The distinct ids must also match the plan, so no id appears twice among the flagged
            // rows.
            QCOMPARE(int(std::set<qint64>(drawn.begin(), drawn.end()).size()), plan[t]);
            flagged += int(drawn.size());
        }
        // Exactly the paper is flagged.
        QCOMPARE(int(ids("select id from bank where havesel=1").size()), flagged);
    }

    void calculationAndComprehensiveAreConsecutiveStoredRows()
    {
        s.PlanCount = {0, 0, 0, 3, 2};
        for (int round = 0; round < 30; ++round) {
            init();
            DrawMockPaper(s);
            for (int t : {3, 4}) {
                const QList<qint64> drawn = flaggedOfType(t);
                // Finds the first drawn id in the type's stored list. The drawn ids must then be
                // the next drawn.size() stored rows of that type, with none skipped.
                const qsizetype start = idsOfType[t].indexOf(drawn.first());
                QCOMPARE(drawn, idsOfType[t].mid(start, drawn.size()));
            }
        }
    }

    void aPlanAboveTheBankTakesWhatThereIs()
    {
        s.PlanCount = {40, 0, 0, 12, 0};
        // 40 singles are asked of 30 and 12 calculations of 10. The result is clamped to the bank,
        // and every row of both types is flagged.
        QCOMPARE(DrawMockPaper(s), (Plan{30, 0, 0, 10, 0}));
        QCOMPARE(flaggedOfType(0), idsOfType[0]);
        QCOMPARE(flaggedOfType(3), idsOfType[3]);
    }

    void questionsAlreadyFlaggedAreNotDrawnAgain()
    {
        // One row of type code 2 is already flagged. Asking for 19 of its 20 rows must take the 19
        // others, so afterwards all 20 are flagged.
        s.BankConn->execute("update bank set havesel=1 where id=?", {idsOfType[1][0]});
        s.PlanCount = {0, 19, 0, 0, 0};
        DrawMockPaper(s);
        QCOMPARE(flaggedOfType(1), idsOfType[1]);
    }

    // Over many draws every candidate comes up about equally often, and the block start is
    // uniform with the clamped starts piling up on the last possible one.
    void everyCandidateAboutEquallyOften()
    {
        RandomSource random(20240601);
        const QList<qint64> candidates = idsOfType[0];
        std::map<qint64, int> seen;
        constexpr int kDraws = 6000, kPick = 5;
        for (int i = 0; i < kDraws; ++i)
            for (qint64 id : DrawOfType(0, candidates, kPick, random))
                ++seen[id];
        // Each draw yields kPick ids out of 30. The check allows 15 % around the expected 1000
        // hits per id, that is 850 to 1150.
        const double expected = double(kDraws) * kPick / candidates.size(); // 1000
        QCOMPARE(int(seen.size()), int(candidates.size()));
        for (const auto &[id, n] : seen)
            QVERIFY2(std::abs(n - expected) < 0.15 * expected,
                     qPrintable(QString("id %1 drawn %2 times").arg(id).arg(n)));

        std::map<qint64, int> starts;
        const QList<qint64> block = idsOfType[3]; // 10 candidates, blocks of 4: starts 0 … 6
        for (int i = 0; i < kDraws; ++i)
            ++starts[DrawOfType(3, block, 4, random).first()];
        // Starts 0 to 5 each expect 6000 / 10 = 600 hits, within 15 %. Start 6 also takes the
        // clamped starts 7 to 9, so it expects 6000 × 4 / 10 = 2400, within 10 %.
        QCOMPARE(int(starts.size()), 7);
        for (int k = 0; k < 6; ++k)
            QVERIFY(std::abs(starts[block[k]] - kDraws / 10.0) < 0.15 * kDraws / 10.0);
        QVERIFY(std::abs(starts[block[6]] - kDraws * 4 / 10.0) < 0.1 * kDraws * 4 / 10.0);
    }

    // The same for whole papers drawn from the bank, whose ids have gaps.
    void everyCandidateOfAPaperAboutEquallyOften()
    {
        // A fixed seed for the session's random source, which the papers below are drawn with.
        s.Random = RandomSource(20261213);
        s.PlanCount = {5, 0, 0, 4, 0};
        std::map<qint64, int> seen, starts;
        constexpr int kPapers = 800;
        for (int i = 0; i < kPapers; ++i) {
            init();
            DrawMockPaper(s);
            for (qint64 id : flaggedOfType(0))
                ++seen[id];
            ++starts[flaggedOfType(3).first()];
        }
        // Only 800 papers are drawn, so the bounds are looser: 35 % around about 133 hits per
        // single, roughly 87 to 180.
        const double expected = double(kPapers) * 5 / kBankCounts[0]; // 133
        QCOMPARE(int(seen.size()), kBankCounts[0]);
        for (const auto &[id, n] : seen)
            QVERIFY2(std::abs(n - expected) < 0.35 * expected,
                     qPrintable(QString("id %1 drawn %2 times").arg(id).arg(n)));
        const QList<qint64> block = idsOfType[3]; // 10 candidates, blocks of 4: starts 0 … 6
        QCOMPARE(int(starts.size()), 7);
        for (int k = 0; k < 6; ++k)
            QVERIFY2(std::abs(starts[block[k]] - kPapers / 10.0) < 0.35 * kPapers / 10.0,
                     qPrintable(QString("start %1 drawn %2 times").arg(k).arg(starts[block[k]])));
        // Start 6 collects four tenths of the papers: 800 × 4 / 10 = 320, allowed 272 to 368.
        // Starts 0 to 5 expect 80 each, within 28.
        QVERIFY(std::abs(starts[block[6]] - kPapers * 4 / 10.0) < 0.15 * kPapers * 4 / 10.0);
    }

    // A whole paper: flags of an earlier session cleared, a fresh seed, opened in type then id order.
    void builtPapersAreOpenInPaperOrderAndIndependent()
    {
        // Stale flags on every tx=2 row. The build must clear them, or the 13-row count below
        // would include them.
        s.BankConn->execute("update bank set havesel=1 where tx=2");
        s.PlanCount = {10, 2, 0, 1, 0};
        QVERIFY(BuildMockPaper(s));
        QCOMPARE(s.Questions.count(), 13);
        QList<qint64> paper;
        Recordset &rs = s.Questions.rows();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            paper << rs.field("id").toLongLong();
        // Session rows come in type order, then id order within a type, matching the three
        // per-type queries concatenated.
        QCOMPARE(paper, flaggedOfType(0) + flaggedOfType(1) + flaggedOfType(3));
        QCOMPARE(int(ids("select id from bank where havesel=1").size()), 13);
        const QList<qint64> first = flaggedOfType(0);
        // A second build must draw a different set of singles from the first.
        QVERIFY(BuildMockPaper(s));
        QVERIFY(flaggedOfType(0) != first);
    }
};

QTEST_GUILESS_MAIN(MockPaperDrawTest)
#include "tst_mockpaperdraw.moc"
