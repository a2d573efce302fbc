// A practice on a bank of 50,000 questions (20 chapters, the shipped bank's type mix, stored rows
// of about 3 KB): building it and opening its board on the first question, beside the floor, the
// plain SQLite read of the same session rows in the same run; and judging one answer.
#include "PlainSqlite.h"
#include "builders/PracticeBuilder.h"
#include "navigation/Application.h"
#include "practice/PracticeBoard.h"
#include "selection/SelectionSql.h"
#include "session/Connections.h"
#include "store/BankOfThisBuild.h"
#include "store/FieldCodec.h"
#include "store/QuestionStorage.h"
#include "store/Schema.h"
#include "store/SettingsRecord.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tiku;

namespace {

constexpr int kQuestions = 50000;

struct BigProgramFolder {
    QTemporaryDir dir;
    BigProgramFolder()
    {
        QDir().mkpath(dir.filePath("data"));
        DbConnection bank(bankPath(), DbConnection::Mode::CreateIfMissing);
        bank.execute(schema::kCreateChapterTable);
        for (const QString &sql : schema::createQuestionTable(thisbuild::kBankTable))
            bank.execute(sql);
        const CodecAlphabets a = BuildCodecAlphabets();
        // Per 59 questions, as in the shipped bank: 26 single, 18 multiple choice, 10 true/false, 4 calculation, 1 comprehensive.
        QList<int> types;
        for (const auto &[type, n] : {std::pair{1, 26}, {2, 18}, {3, 10}, {5, 4}, {6, 1}})
            types += QList<int>(n, type);
        bank.transaction();
        for (int chapter = 1; chapter <= 20; ++chapter)
            bank.execute("insert into zhang(zjh, tbn) values(?, ?)", {QString("第%1章").arg(chapter), thisbuild::kBankCode});
        for (int id = 1; id <= kQuestions; ++id)
            bank.execute("insert into zkcg14zhjcb(id, tm, A, B, C, D, da, jx, zsd, zh, th, tx) "
                         "values(?,?,'甲','乙','丙','丁','1',?,'点',?,1,?)",
                         {id, EncodeQuestionText(QString(120, QChar(u'题')), a),
                          EncodeExplanation(QString(300, QChar(u'解')), a), id % 20 + 1, types[id % types.size()]});
        bank.commit();
        EnsureQuestionStorage(bank, thisbuild::kBankTable);
        DbConnection scores(dir.filePath("data/score.dat"), DbConnection::Mode::CreateIfMissing);
        scores.execute(schema::kCreateScoreTable);
        scores.execute(schema::createSettingsTable());
        AppendSettingsRecord(scores, SettingsRecord{});
    }
    QString bankPath() const { return dir.filePath("data/test.dat"); }
};

BigProgramFolder &folder()
{
    static BigProgramFolder f;
    return f;
}

SessionState &state()
{
    static SessionState s;
    s.ProgramDir = folder().dir.path();
    s.BankTable = thisbuild::kBankTable;
    s.PlanCount = {1, 1, 1, 1, 1};
    const CodecAlphabets a = BuildCodecAlphabets();
    s.CodecAlphabet1 = a.first;
    s.CodecAlphabet2 = a.second;
    if (!s.BankConn)
        OpenBankDb(s);
    return s;
}

// Builds the practice and opens its board on the first question, as "章节练习" does.
void openPractice(SessionState &s, const QString &chapterFilter)
{
    s.ChapterFilter = chapterFilter;
    BuildPractice(s);
    PracticeBoard board(s);
    board.ShowPracticeQuestion();
}

// Times the program opening the practice of `chapterFilter` after `before` left its flags, and the
// floor reading the same session rows in plain SQLite; reports both and their ratio.
void comparePractice(benchmark::State &bench, const std::optional<QString> &before, const QString &chapterFilter)
{
    SessionState &s = state();
    PlainSqlite plain(folder().bankPath());
    const QString floorSql = QStringLiteral("select id, da from ") + thisbuild::kBankTable + selectionsql::sessionTail();
    double program = 0, floor = 0;
    const double rssBefore = residentMegabytes();
    for (auto _ : bench) {
        if (before)
            openPractice(s, *before);
        const double ms = millisecondsOf([&] { openPractice(s, chapterFilter); });
        bench.SetIterationTime(ms / 1000);
        program += ms;
        floor += millisecondsOf([&] { plain.run(floorSql); });
    }
    const double n = double(bench.iterations());
    bench.counters["questions"] = s.QuestionCount;
    bench.counters["program_ms"] = program / n;
    bench.counters["floor_ms"] = floor / n;
    bench.counters["x_floor"] = program / floor;
    bench.counters["rss_growth_MB"] = residentMegabytes() - rssBefore;
}

// One chapter (2,500 of the 50,000), after a practice of another chapter.
void BM_OpenChapterPractice(benchmark::State &bench) { comparePractice(bench, QStringLiteral(" and zh= 4"), QStringLiteral(" and zh= 3")); }
BENCHMARK(BM_OpenChapterPractice)->UseManualTime()->Unit(benchmark::kMillisecond);

// All 50,000 questions, after a practice of one chapter: 47,500 flags to set.
void BM_OpenWholeBankPractice(benchmark::State &bench) { comparePractice(bench, QStringLiteral(" and zh= 3"), QString()); }
BENCHMARK(BM_OpenWholeBankPractice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same 50,000 again, straight after the same practice.
void BM_ReopenWholeBankPractice(benchmark::State &bench) { comparePractice(bench, std::nullopt, QString()); }
BENCHMARK(BM_ReopenWholeBankPractice)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_JudgeAndSaveOneAnswer(benchmark::State &bench)
{
    SessionState &s = state();
    s.ChapterFilter = QStringLiteral(" and zh= 3");
    BuildPractice(s);
    PracticeSession session(s);
    for (auto _ : bench) {
        if (s.QuestionRs->eof())
            s.QuestionRs->moveFirst();
        s.UserAnswer[s.QuestionRs->absolutePosition() - 1].clear();
        session.answer(QStringLiteral("1"));
        s.QuestionRs->moveNext();
    }
}
BENCHMARK(BM_JudgeAndSaveOneAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallChineseLocale();
    folder(); // built once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
