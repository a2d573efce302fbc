// Practises and takes chapter tests on a program folder without end, as fast as the core allows,
// until it is killed; prints a line after each score row is written. The kill probe
// (tst_killprobe) kills it at random moments and checks what it left behind.
#include "builders/TestBuilder.h"
#include "exam/TestSession.h"
#include "practice/PracticeSession.h"
#include "selection/ChapterSelectionModel.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

using namespace tiku;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 64;
    SessionState s;
    s.ProgramDir = QString::fromLocal8Bit(argv[1]);
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[2])));
    const auto anAnswer = [&] { return QString::number(1 + random() % 4); };
    for (int round = 0;; ++round) {
        LoadSettings(s);
        LoadBanks(s);
        PrepareChosenBank(s);
        ChapterSelectionModel selection(s);
        selection.open();
        selection.chooseChapter(1 + int(random() % std::max<qsizetype>(1, selection.chapterCaptions().size() - 1)));
        if (round % 2 == 0) {
            if (!selection.planChapterSession(QStringLiteral("章节练习")) || !PracticeSession::build(s))
                continue;
            PracticeSession practice(s);
            do {
                if (practice.answer(anAnswer()).saveFailure)
                    return 2;
            } while (practice.next());
            if (practice.finish())
                return 3;
        } else {
            if (!selection.planChapterSession(QStringLiteral("章节测试")) || !BuildChapterTest(s))
                continue;
            TestSession test(s);
            for (int i = 1; i < s.Questions.count(); ++i)
                test.leave(TestSession::Move::Next, anAnswer());
            if (test.handIn(anAnswer()).saveFailure)
                return 4;
            if (test.finish())
                return 5;
        }
        std::printf("scored\n");
        std::fflush(stdout);
    }
}
