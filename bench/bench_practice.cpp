// Opening a practice (flags, session, answer key, board on its first question) and judging and
// saving one answer, on the banks of BenchBank.h, each beside the floor in the same run:
// floor_ms, the program's own flag and session statements through plain SQLite, and select_ms,
// plain SQLite reading the session's ids and keys straight from the question rows, writing nothing.
#include "BenchBank.h"
#include "PlainSqlite.h"
#include "builders/PracticeBuilder.h"
#include "navigation/Application.h"
#include "practice/PracticeBoard.h"
#include "practice/PracticeSession.h"
#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "session/SessionState.h"

#include <QApplication>

using namespace tiku;

namespace {

struct Selection {
    int chapter;
    int history;
    // Indexes into kQuestionTypes.
    QList<int> types = {0, 1, 2, 3, 4};
};

std::map<int, std::unique_ptr<SessionState>> &states()
{
    static std::map<int, std::unique_ptr<SessionState>> all;
    return all;
}

SessionState &stateOf(int questions)
{
    std::unique_ptr<SessionState> &s = states()[questions];
    if (!s)
        s = benchbank::openSession(questions);
    return *s;
}

void choose(SessionState &s, Selection w)
{
    s.ChapterFilter = selectionsql::chapterFilter(w.chapter);
    s.HistoryFilter = selectionsql::historyFilter(w.history);
    for (int t = 0; t < 5; ++t)
        s.PlanCount[t] = w.types.contains(t) ? 1 : 0;
}

QString selectionOf(const SessionState &s)
{
    QList<int> types;
    for (int t = 0; t < 5; ++t)
        if (s.PlanCount[t] > 0)
            types << t;
    return selectionsql::sessionSelection(types, s.ChapterFilter, s.HistoryFilter);
}

// The board of the practice opened last: it stays open until the user closes it, which is not
// part of opening the next one.
std::unique_ptr<PracticeBoard> &openBoard()
{
    static std::unique_ptr<PracticeBoard> board;
    return board;
}

void closeBoard()
{
    openBoard().reset();
}

// Builds the practice and opens its board on the first question, as "章节练习" does.
void openPractice(SessionState &s, Selection w)
{
    choose(s, w);
    BuildPractice(s);
    openBoard() = std::make_unique<PracticeBoard>(s);
    openBoard()->ShowPracticeQuestion();
}

// What BuildPractice runs, as plain statements: the flags in one transaction, then the session's keys and answer key.
void plainFlagsAndSession(PlainSqlite &plain, const SessionState &s)
{
    const QString selection = selectionOf(s);
    plain.run(QStringLiteral("begin"));
    plain.run(selectionsql::clearSessionFlags(s.Bank.table));
    plain.run(selectionsql::setFlagsOf(s.Bank.table, selection));
    plain.run(QStringLiteral("commit"));
    const QString session = selectionsql::sessionSource(s.Bank.table) + selectionsql::sessionTail();
    plain.run(QStringLiteral("select id from ") + session);
    plain.run(QStringLiteral("select id, da from ") + session);
}

// Times the program opening the practice of `w` after `before` left its flags, and the floors.
void comparePractice(benchmark::State &bench, std::optional<Selection> before, Selection w)
{
    SessionState &s = stateOf(int(bench.range(0)));
    PlainSqlite plain(benchbank::bankOf(int(bench.range(0))).bankPath());
    Spent program, floor, select;
    int questions = 0;
    const double rssBefore = residentMegabytes();
    for (auto _ : bench) {
        if (before) {
            openPractice(s, *before);
            closeBoard();
        }
        bench.SetIterationTime(program.add([&] { openPractice(s, w); }) / 1000);
        questions = s.Questions.count();
        closeBoard();
        if (before) {
            openPractice(s, *before);
            closeBoard();
        }
        choose(s, w);
        floor.add([&] { plainFlagsAndSession(plain, s); });
        const QString rows = schema::questionRows(s.Bank.table);
        select.add([&] {
            plain.run(QStringLiteral("select id, da from %1 where %2 order by tx,id").arg(rows, selectionOf(s)));
        });
    }
    reportBeside(bench, program, floor);
    bench.counters["questions"] = questions;
    bench.counters["select_ms"] = select.wall / double(bench.iterations());
    bench.counters["select_cpu_ms"] = select.cpu / double(bench.iterations());
    bench.counters["rss_growth_MB"] = residentMegabytes() - rssBefore;
}

// One chapter (5,000 of 100,000; 50,000 of 1,000,000), after a practice of another chapter.
void BM_OpenChapterPractice(benchmark::State &bench)
{
    comparePractice(bench, Selection{4, 0}, Selection{3, 0});
}
BENCHMARK(BM_OpenChapterPractice)->Apply(benchbank::sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// About 2,500 questions after a practice of another chapter: the questions of a chapter answered
// wrong once or more (100,000), the marked questions of a chapter (1,000,000).
void BM_OpenPracticeOf2500(benchmark::State &bench)
{
    comparePractice(bench, Selection{4, 0}, Selection{3, bench.range(0) >= 1000000 ? 8 : 4});
}
BENCHMARK(BM_OpenPracticeOf2500)->Apply(benchbank::sizes)->UseManualTime()->Unit(benchmark::kMillisecond);

// About 50,000 questions of 100,000 (single choice and calculation, 50,846) after a practice of one chapter.
void BM_OpenPracticeOf50000(benchmark::State &bench)
{
    comparePractice(bench, Selection{3, 0}, Selection{0, 0, {0, 3}});
}
BENCHMARK(BM_OpenPracticeOf50000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole bank after a practice of one chapter.
void BM_OpenWholeBankPractice(benchmark::State &bench)
{
    comparePractice(bench, Selection{3, 0}, Selection{0, 0});
}
BENCHMARK(BM_OpenWholeBankPractice)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole bank again, straight after the same practice.
void BM_ReopenWholeBankPractice(benchmark::State &bench)
{
    comparePractice(bench, std::nullopt, Selection{0, 0});
}
BENCHMARK(BM_ReopenWholeBankPractice)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The first answer to the question on the board, right and wrong in turn, beside plain prepared
// statements writing the same values: the counters, the flag, the logged answer and the memory state,
// in one transaction.
void BM_JudgeAndSaveOneAnswer(benchmark::State &bench)
{
    SessionState &s = stateOf(int(bench.range(0)));
    choose(s, Selection{3, 0});
    BuildPractice(s);
    PracticeSession session(s);
    PlainSqlite plain(benchbank::bankOf(int(bench.range(0))).bankPath());
    const QString rows = schema::questionRows(s.Bank.table);
    PlainSqlite::Statement begin = plain.prepare(QStringLiteral("begin"));
    PlainSqlite::Statement commit = plain.prepare(QStringLiteral("commit"));
    PlainSqlite::Statement right =
        plain.prepare(QStringLiteral("update %1 set selnum=selnum+1, rightnum=rightnum+1 where id=?").arg(rows));
    PlainSqlite::Statement unflag =
        plain.prepare(QStringLiteral("update %1 set havesel=0 where id=?").arg(schema::questionFlags(s.Bank.table)));
    PlainSqlite::Statement wrong = plain.prepare(QStringLiteral("update %1 set selnum=selnum+1 where id=?").arg(rows));
    PlainSqlite::Statement log =
        plain.prepare(QStringLiteral("insert into %1(event_id, id, at, right, answer, seconds, mode) "
                                     "values(lower(hex(randomblob(16))), ?1, strftime('%s', 'now'), 1, '1', 0, 1)")
                          .arg(schema::answerLog(s.Bank.table)));
    PlainSqlite::Statement state =
        plain.prepare(QStringLiteral("replace into %1(id, last_review, due_day, difficulty, stability) "
                                     "values(?1, 2461000, 2461002, 5.5, 2.3)")
                          .arg(schema::memoryStates(s.Bank.table)));
    Spent program, floor;
    bool isRight = false;
    for (auto _ : bench) {
        Recordset &rs = s.Questions.rows();
        if (rs.eof())
            rs.moveFirst();
        const qint64 id = rs.field(QStringLiteral("id")).toLongLong(); // the board shows the question
        const int at = rs.absolutePosition();
        s.Questions.setAnswer(at, QString()); // answered anew: a first attempt each time
        isRight = !isRight;
        const QString answer = isRight ? s.Questions.key(at) : QStringLiteral("0");
        bench.SetIterationTime(program.add([&] { session.answer(answer); }) / 1000);
        floor.add([&] {
            begin.run();
            if (isRight) {
                right.run(id);
                unflag.run(id);
            } else {
                wrong.run(id);
            }
            log.run(id);
            state.run(id);
            commit.run();
        });
        rs.moveNext();
    }
    reportBeside(bench, program, floor);
}
BENCHMARK(BM_JudgeAndSaveOneAnswer)->Apply(benchbank::sizes)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallChineseLocale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    states().clear();
    benchbank::removeBanks();
    return 0;
}
