// A chapter practice on a bank of 50,000 questions: building it and opening its board
// on the first question, and judging one answer (which writes the history at once).
#include "builders/PracticeBuilder.h"
#include "navigation/Application.h"
#include "practice/PracticeBoard.h"
#include "store/BankOfThisBuild.h"
#include "session/Connections.h"
#include "store/FieldCodec.h"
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
        DbConnection bank(dir.filePath("data/test.dat"), DbConnection::Mode::CreateIfMissing);
        bank.execute(schema::kCreateChapterTable);
        bank.execute(schema::createQuestionTable(thisbuild::kBankTable));
        for (const QString &index : schema::createQuestionIndexes(thisbuild::kBankTable))
            bank.execute(index);
        const CodecAlphabets a = BuildCodecAlphabets();
        const QString tm = EncodeQuestionText(QString(120, QChar(u'题')), a);
        const QString jx = EncodeExplanation(QString(300, QChar(u'解')), a);
        bank.transaction();
        for (int chapter = 1; chapter <= 20; ++chapter)
            bank.execute("insert into zhang(zjh, tbn) values(?, ?)", {QString("第%1章").arg(chapter), thisbuild::kBankCode});
        const int types[] = {1, 1, 2, 2, 3};
        for (int id = 1; id <= kQuestions; ++id)
            bank.execute("insert into zkcg14zhjcb(id, tm, A, B, C, D, da, jx, zsd, zh, th, tx) "
                         "values(?,?,'甲','乙','丙','丁','1',?,'点',?,1,?)",
                         {id, tm, jx, id % 20 + 1, types[id % 5]});
        bank.commit();
        DbConnection scores(dir.filePath("data/score.dat"), DbConnection::Mode::CreateIfMissing);
        scores.execute(schema::kCreateScoreTable);
        scores.execute(schema::createSettingsTable());
        AppendSettingsRecord(scores, SettingsRecord{});
    }
};

BigProgramFolder &folder()
{
    static BigProgramFolder f;
    return f;
}

SessionState &preparedState(const QString &chapterFilter)
{
    static SessionState s;
    s.ChapterFilter = chapterFilter;
    s.ProgramDir = folder().dir.path();
    s.BankTable = thisbuild::kBankTable;
    s.PlanCount = {1, 1, 1, 0, 0};
    const CodecAlphabets a = BuildCodecAlphabets();
    s.CodecAlphabet1 = a.first;
    s.CodecAlphabet2 = a.second;
    if (!s.BankConn)
        OpenBankDb(s);
    return s;
}

// One chapter (2,500 questions) of the 50,000, after the previous session's flags.
void BM_OpenChapterPractice(benchmark::State &bench)
{
    SessionState &s = preparedState(QStringLiteral(" and zh= 3"));
    for (auto _ : bench) {
        BuildPractice(s);
        auto *board = new PracticeBoard(s);
        board->ShowPracticeQuestion();
        benchmark::DoNotOptimize(board);
        bench.PauseTiming();
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        delete board;
        bench.ResumeTiming();
    }
    bench.counters["questions"] = s.QuestionCount;
}
BENCHMARK(BM_OpenChapterPractice)->Unit(benchmark::kMillisecond);

// All 50,000 questions at once.
void BM_OpenWholeBankPractice(benchmark::State &bench)
{
    SessionState &s = preparedState(QString());
    for (auto _ : bench) {
        BuildPractice(s);
        auto *board = new PracticeBoard(s);
        board->ShowPracticeQuestion();
        bench.PauseTiming();
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        delete board;
        bench.ResumeTiming();
    }
    bench.counters["questions"] = s.QuestionCount;
}
BENCHMARK(BM_OpenWholeBankPractice)->Unit(benchmark::kMillisecond);

void BM_JudgeAndSaveOneAnswer(benchmark::State &bench)
{
    SessionState &s = preparedState(QStringLiteral(" and zh= 3"));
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
