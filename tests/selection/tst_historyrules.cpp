// The answer-history filters as the candidate reads them, on a bank holding every history at its
// edges (wrong exactly once, twice and three times; right exactly half the time; marked or not):
// the chapter selection counts, the practice and chapter-test builders flag, and the history
// tally stays exact through every kind of write.
#include "banks/ChosenBank.h"
#include "builders/PracticeBuilder.h"
#include "builders/TestBuilder.h"
#include "selection/ChapterSelectionModel.h"
#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/HistoryTally.h"
#include "store/Schema.h"
#include "store/QuestionType.h"
#include "support/TestSupport.h"

#include <QtTest>
#include <functional>

using namespace tiku;
using namespace tiku::test;

namespace {

// answered and right are the counts the candidate sees; init stores each one plus one, as selnum =
// answered + 1 and rightnum = right + 1, so a fresh question reads 1 and 1.
struct History {
    int answered, right; // times, as the candidate counts them
    bool marked;
};

// What each filter means, spelled out apart from the rule table.
const std::array<std::function<bool(const History &)>, 9> kMeaning = {
    [](const History &) { return true; },
    [](const History &h) { return h.answered > 0; },
    [](const History &h) { return h.answered == 0; },
    [](const History &h) { return h.answered > 0 && h.right == h.answered; },
    [](const History &h) { return h.answered - h.right >= 1; },
    [](const History &h) { return h.answered - h.right >= 2; },
    [](const History &h) { return h.answered - h.right >= 3; },
    // Right in at most half of (answers + 1): the stored counters both start at 1.
    [](const History &h) { return 2 * h.right <= h.answered + 1; },
    [](const History &h) { return h.marked; },
};

// Lists every history with at most four answers: right runs from 0 to answered and each pair comes
// marked and unmarked, giving 15 pairs × 2 = 30 entries. The edges are there; answered 3, right 2
// gives 2·2 ≤ 3 + 1, so it is just inside the seventh filter.
QList<History> everyHistory()
{
    QList<History> all;
    for (int answered = 0; answered <= 4; ++answered)
        for (int right = 0; right <= answered; ++right)
            for (bool marked : {false, true})
                all.append({answered, right, marked});
    return all;
}

} // namespace

class HistoryRulesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    // Held by value and replaced in each init, so no connection or plan carries over between
    // tests.
    SessionState s;
    // Entry id − 1 is the history init wrote for question id, which lets expected() count without
    // touching the database.
    QList<History> histories; // by id - 1
    // The rows relation that schema::questionRows names for the bank table. direct() counts from
    // it, which gives a second count alongside the tally.
    const QString rows = schema::questionRows(thisbuild::kBankTable);

    // Odd ids go to chapter 2 and even ids to chapter 1.
    static int chapterOf(int id) { return id % 2 + 1; }
    // The type index cycles every ten ids: id 7 gives (7 / 2) % 5 = 3, and id 12 gives 6 % 5 = 1.
    static int typeIndexOf(int id) { return (id / 2) % 5; }

    // Counts from kMeaning and the histories list alone, with no SQL. Chapter 0 stands for both
    // chapters.
    int expected(int chapter, int typeIndex, int filter) const
    {
        // Reaches the same count as selectionsql's fragments, by a different route.
        int n = 0;
        for (int id = 1; id <= histories.size(); ++id)
            if ((chapter == 0 || chapterOf(id) == chapter) && typeIndexOf(id) == typeIndex
                && kMeaning[filter](histories[id - 1]))
                ++n;
        return n;
    }

    // The filter fragments are appended straight after "where tx=…", so each one must extend the
    // where clause by itself or add nothing.
    int direct(int chapter, int typeIndex, int filter)
    {
        return s.BankConn
            ->scalar(
                QStringLiteral("select count(*) from %1 where tx=%2").arg(rows).arg(typeCode(kQuestionTypes[typeIndex]))
                + selectionsql::chapterFilter(chapter) + selectionsql::historyFilter(filter))
            .toInt();
    }

    // Reads the tally once, then checks every chapter (0 to 2), type and filter against a fresh
    // row count. It stops at the first mismatch and names all five numbers.
    void compareTallyWithRows()
    {
        const HistoryCounts counts = HistoryCounts::Read(*s.BankConn, s.Bank.table);
        for (int chapter = 0; chapter <= 2; ++chapter)
            for (int t = 0; t < 5; ++t)
                for (int f = 0; f < kHistoryFilterCount; ++f)
                    if (counts.count(chapter, t, f) != direct(chapter, t, f))
                        QFAIL(qPrintable(QStringLiteral("chapter %1, type %2, filter %3: tally %4, rows %5")
                                             .arg(chapter)
                                             .arg(t)
                                             .arg(f)
                                             .arg(counts.count(chapter, t, f))
                                             .arg(direct(chapter, t, f))));
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        // A fresh state each time, so the bank is opened anew below.
        s = SessionState();
        s.ProgramDir = folder->path();
        s.Bank = BankOfThisBuild();
        OpenBankDb(s);
        histories.clear();
        const QList<History> all = everyHistory();
        // One transaction around all 600 inserts.
        s.BankConn->transaction();
        s.BankConn->execute(QStringLiteral("delete from ") + s.Bank.table);
        // Every history in every chapter and type, twice over.
        for (int round = 0; round < 10 * 2; ++round)
            for (const History &h : all) {
                // Taken before the append, so histories[id − 1] is the history written with this
                // id.
                const int id = int(histories.size()) + 1;
                histories.append(h);
                // The counters are stored one above the candidate's counts, and bz holds the mark
                // as 0 or 1.
                s.BankConn->execute(QStringLiteral("insert into %1(id, tm, da, zh, th, tx, selnum, rightnum, bz) "
                                                   "values(?, '题', '1', ?, 1, ?, ?, ?, ?)")
                                        .arg(s.Bank.table),
                                    {id, chapterOf(id), typeCode(kQuestionTypes[typeIndexOf(id)]), h.answered + 1,
                                     h.right + 1, h.marked ? 1 : 0});
            }
        s.BankConn->commit();
    }
    // The temporary folder is replaced by the next init.
    void cleanup() { CloseBankDb(s); }

    void theSelectionCountsWhatEachFilterMeans()
    {
        ChapterSelectionModel model(s);
        model.open();
        for (int chapter = 0; chapter <= 2; ++chapter) {
            model.chooseChapter(chapter);
            // Runs filters 0 to kHistoryFilterCount − 1, which kMeaning covers entry by entry.
            for (int f = 0; f < kHistoryFilterCount; ++f) {
                model.chooseHistory(f);
                for (int t = 0; t < 5; ++t)
                    QVERIFY2(model.typeCounts()[t] == expected(chapter, t, f),
                             qPrintable(QStringLiteral("chapter %1, filter %2 (%3), type %4: %5, meant %6")
                                            .arg(chapter)
                                            .arg(f)
                                            .arg(historyrules::label(f))
                                            .arg(t)
                                            .arg(model.typeCounts()[t])
                                            .arg(expected(chapter, t, f))));
            }
        }
        // The totals for all chapters from the answered filter and the not-mastered filter.
        int answered = 0, notMastered = 0;
        for (int t = 0; t < 5; ++t) {
            answered += expected(0, t, kAnsweredFilter);
            notMastered += expected(0, t, kNotMasteredFilter);
        }
        QCOMPARE(model.doneCount(), answered);
        // Mastered is counted as the complement of the not-mastered filter over every row.
        QCOMPARE(model.masteredCount(), int(histories.size()) - notMastered);
    }

    // What the count shows is what a practice or a chapter test then holds.
    void theBuildersTakeWhatTheSelectionCounts()
    {
        ChapterSelectionModel model(s);
        model.open();
        for (int chapter : {0, 2})
            for (int f = 0; f < kHistoryFilterCount; ++f) {
                model.chooseChapter(chapter);
                model.chooseHistory(f);
                // Type 3 is unticked, so the shown count and the practice leave it out.
                model.setTypeTicked(3, false);
                const int shown = model.selectedCount();
                // Planning succeeds exactly when the selection holds at least one question.
                QVERIFY(model.planChapterSession(QStringLiteral("章节练习")) == (shown > 0));
                // A failed build counts as an empty practice.
                QCOMPARE(BuildPractice(s) ? s.Questions.count() : 0, shown);
                // The chapter test is compared with all five type counts, ticked or not.
                int everyType = 0;
                for (int t = 0; t < 5; ++t)
                    everyType += model.typeCounts()[t];
                // The chapter test flags its questions with havesel=1, which is counted below.
                BuildChapterTest(s);
                QCOMPARE(s.BankConn->scalar("select count(*) from " + s.Bank.table + " where havesel=1").toInt(),
                         everyType);
                // Ticked again so the next chapter and filter start from every type.
                model.setTypeTicked(3, true);
            }
    }

    void theTallyFollowsEveryWrite()
    {
        // open() on a temporary model is enough to build the tally before the first check.
        ChapterSelectionModel(s).open(); // creates the tally
        compareTallyWithRows();
        // Each statement is a different kind of write: both counters rise, only selnum rises,
        // questions move to chapter 3 and type 6, marks flip, havesel changes without any history
        // change, rows are deleted, and a row is inserted with default counters.
        s.BankConn->execute("update " + s.Bank.table + " set selnum=selnum+1, rightnum=rightnum+1 where id % 7 = 0");
        s.BankConn->execute("update " + s.Bank.table + " set selnum=selnum+1 where id % 5 = 0");
        s.BankConn->execute("update " + s.Bank.table + " set zh=3, tx=6 where id % 11 = 0");
        s.BankConn->execute("update " + s.Bank.table + " set bz=1 - bz where id % 3 = 0");
        s.BankConn->execute("update " + s.Bank.table + " set havesel=1 where id % 2 = 0"); // no history change
        s.BankConn->execute("delete from " + s.Bank.table + " where id % 13 = 0");
        // Leaves selnum, rightnum and bz at their column defaults.
        s.BankConn->execute(
            QStringLiteral("insert into %1(id, tm, da, zh, tx) values(100000, '题', '1', 1, 1)").arg(s.Bank.table));
        compareTallyWithRows();
        ChapterSelectionModel model(s);
        model.open();
        // The marks are cleared first, so deleteMarkedChoices then acts on an unmarked bank, and
        // the tally must still match.
        model.clearMarks();
        QCOMPARE(model.markedCount(), 0);
        model.deleteMarkedChoices();
        compareTallyWithRows();
    }

    // A bank from before the tally gets one on opening, counted from its rows.
    void aBankWithoutTallyGetsOne()
    {
        // The tally table and its three triggers share the name from tableOf plus a suffix. All
        // four are dropped here to make a bank without a tally.
        const QString tally = historytally::tableOf(s.Bank.table);
        s.BankConn->execute("drop table " + tally);
        for (const char *t : {"_insert", "_update", "_delete"})
            s.BankConn->execute("drop trigger if exists " + tally + t);
        // Opening the bank again must recreate the tally and fill it from the existing rows.
        OpenBankDb(s);
        QVERIFY(s.BankConn->hasTable(tally));
        compareTallyWithRows();
    }
};

QTEST_MAIN(HistoryRulesTest)
#include "tst_historyrules.moc"
