/*
 * Each slot gets a fresh fixture folder and session, and drives the study plan through
 * ChangeStudyPlan, ReadStudyPlan and WriteStudyPlan. A plan set once must be found again by a new
 * session. Stored values out of range read back as the default plan, and a too-low retention comes
 * back as kLowestRetention. Due days move only when the retention actually differs.
 */
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "store/AnswerLog.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// The exam day and the desired retention are kept per bank in the score file; a new retention
// reschedules the chosen bank's questions.
class StudyPlanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    ManualClock clock;
    SessionState s;

    void startSession()
    {
        // Resetting the state and loading the banks again makes each check see what was stored,
        // not what the previous session held.
        s = SessionState{};
        s.ProgramDir = folder->path();
        s.Clock = &clock;
        LoadBanks(s);
    }
    qint64 dueDaySum()
    {
        DbConnection bank(BankDbPath(s));
        // The sum of all due days, a single figure that drops when questions are brought forward.
        return bank.scalar(QStringLiteral("select sum(due_day) from %1_memory").arg(s.Bank.table)).toLongLong();
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>();
        startSession();
    }

    void aPlanIsKeptPerBankAndOutOfRangeRetentionIsNotTaken()
    {
        QCOMPARE(s.Plan, StudyPlan{});
        ChangeStudyPlan(s, {QDate(2027, 9, 4), 0.85});
        startSession();
        QCOMPARE(s.Plan.examDate, QDate(2027, 9, 4));
        QCOMPARE(s.Plan.desiredRetention, 0.85);
        {
            DbConnection scores(ScoreDbPath(s));
            QCOMPARE(ReadStudyPlan(scores, QStringLiteral("another")), StudyPlan{});
            // An out-of-range retention and an unparsable date make the stored row read back as
            // the default plan.
            scores.execute(QStringLiteral("update tiku_study_plan set retention=3, exam_date='soon'"));
            QCOMPARE(ReadStudyPlan(scores, s.Bank.code), StudyPlan{});
            WriteStudyPlan(scores, s.Bank.code, {QDate(), 0.2});
            // A retention of 0.2 written here comes back as kLowestRetention.
            QCOMPARE(ReadStudyPlan(scores, s.Bank.code).desiredRetention, kLowestRetention);
        }
    }

    void aNewRetentionReschedulesOnlyWhenItChanges()
    {
        {
            DbConnection bank(BankDbPath(s));
            // Counters for ids up to 5 give Ensure answered questions to create states for, so
            // there are due days to move.
            bank.execute(QStringLiteral("update %1 set selnum=4, rightnum=3 where id<=5").arg(s.Bank.table));
            answerlog::Ensure(bank, s.Bank.table, clock.now());
        }
        const qint64 atNinety = dueDaySum();
        QVERIFY(atNinety > 0);
        // With the same retention and only a new exam date, the sum of due days must not change.
        ChangeStudyPlan(s, {QDate(2027, 9, 4), s.Plan.desiredRetention});
        QCOMPARE(dueDaySum(), atNinety);
        // Wanting to be surer of a question brings it round sooner.
        ChangeStudyPlan(s, {QDate(2027, 9, 4), 0.95});
        QVERIFY2(dueDaySum() < atNinety, qPrintable(QString::number(dueDaySum())));
    }
};

QTEST_MAIN(StudyPlanTest)
#include "tst_studyplan.moc"
