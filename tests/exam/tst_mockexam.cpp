#include "builders/MockPaperDraw.h"
#include "exam/TestSession.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

using Move = TestSession::Move;

// A mock exam through the core alone: the whole fixture bank as the paper (positions 1, 2 single
// choice, 3 multiple, 4 true/false, 5 calculation, 6 comprehensive), from the draw to the score row.
class MockExamTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    ManualClock clock;
    SessionState s;

    QVariantList scoreRow()
    {
        const QueryResult rows = DbConnection(folder->dataPath("score.dat")).query("select * from score");
        return rows.rows.size() == 1 ? rows.rows.at(0) : QVariantList();
    }
    // Keys in paper order: 2, 5, 135, 2, 1, 1. One right single, a partial multiple (1 of 2 points),
    // a wrong true/false (deduction 1, stopped at 0), calculation right (会做), comprehensive wrong.
    void answerAndHandIn(TestSession &t)
    {
        for (const char *answer : {"2", "1", "13", "1", "1"})
            t.leave(Move::Next, answer);
        QVERIFY(t.handIn("2").first);
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        s = SessionState();
        s.Clock = &clock;
        s.ProgramDir = folder->path();
        PrepareChosenBank(s);
        OpenBankDb(s);
        s.IsFullExam = true;
        s.SessionMode = QStringLiteral("全真模拟");
        s.ChapterLabel = QStringLiteral("全部试题");
        s.PlanCount = {2, 1, 1, 1, 1};
        s.TotalPlanned = 6;
        s.TypePoints = {1, 2, 1, 10, 16};
        s.JudgePenalty = 1;
        s.ExamMinutes = 90;
        QVERIFY(BuildMockPaper(s));
        QCOMPARE(s.Questions.count(), 6);
        QCOMPARE(s.Questions.keys(), (QStringList{"2", "5", "135", "2", "1", "1"}));
    }

    void weightedScoreAtHandInAndAfterCorrection()
    {
        TestSession t(s);
        answerAndHandIn(t);
        QCOMPARE(t.score(), 12.0f);
        t.review(2);
        t.handIn("5");
        QVERIFY(!t.finish());
        const QVariantList row = scoreRow();
        QCOMPARE(row.value(0).toString(), QStringLiteral("全真模拟"));
        QCOMPARE(row.value(3).toString(), QStringLiteral("全部试题"));
        QCOMPARE(row.value(4).toDouble(), 12.0);
        QCOMPARE(row.value(5).toDouble(), 13.0); // the corrected single choice adds its point
        QCOMPARE(row.value(6).toInt(), 6);
    }

    void everyAnswerRightAfterCorrectionIsAHundred()
    {
        TestSession t(s);
        answerAndHandIn(t);
        const QStringList corrections = {"", "5", "135", "2", "", "1"};
        for (int p = 2; p <= 6; ++p) {
            if (corrections[p - 1].isEmpty())
                continue;
            t.review(p);
            t.handIn(corrections[p - 1]);
        }
        QVERIFY(t.allRight());
        QVERIFY(!t.finish());
        QCOMPARE(scoreRow().value(4).toDouble(), 12.0);
        QCOMPARE(scoreRow().value(5).toDouble(), 100.0); // not the 31 points the plan is worth
    }
};

QTEST_MAIN(MockExamTest)
#include "tst_mockexam.moc"
