#include "banks/ChosenBank.h"
#include "exam/ExamSettings.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"
#include "store/BankExamPlan.h"
#include "store/SettingsRecord.h"
#include "support/TestSupport.h"

#include <QtTest>

using namespace tiku;
using namespace tiku::test;

// Each bank keeps its own mock-exam plan: the bank of this build in the settings record as always,
// any other bank under its code, starting from the settings record's until it is saved.
class BankExamPlanTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureFolder> folder;
    SessionState s;

    void startProgram()
    {
        s = SessionState{};
        s.ProgramDir = folder->path();
        LoadSettings(s);
        LoadBanks(s);
    }
    void choose(const QString &code) { ChooseBank(s, PickBank(s.Banks, code)); }
    SettingsRecord settingsRecord()
    {
        DbConnection scores(ScoreDbPath(s));
        return ReadSettingsRecord(scores);
    }

private slots:
    void init()
    {
        folder = std::make_unique<FixtureFolder>(QStringLiteral(TIKU_FIXTURE_TWO_BANKS));
        startProgram();
    }

    void eachBankKeepsItsOwnPlan()
    {
        const SettingsRecord before = settingsRecord();
        const ExamPlan ninetyMinutes{90, 30, {10, 5, 10, 0, 0}, {1, 2, 1, 0, 0}, 0.5f};

        choose(QStringLiteral("kj01"));
        QCOMPARE(s.ExamMinutes, before.Tt); // no plan of its own yet
        SaveExamSettings(ninetyMinutes, s);
        QCOMPARE(s.ExamMinutes, 90);
        QCOMPARE(settingsRecord(), before);

        choose(BankOfThisBuild().code);
        QCOMPARE(s.ExamMinutes, before.Tt);
        QCOMPARE(s.PlanCount, before.MN);
        QCOMPARE(s.JudgePenalty, before.QF);

        choose(QStringLiteral("kj01"));
        QCOMPARE(s.PlanCount, ninetyMinutes.MN);

        // The next start opens the bank last chosen, with its plan.
        startProgram();
        QCOMPARE(s.Bank.code, QStringLiteral("kj01"));
        QCOMPARE(s.ExamMinutes, 90);
        QCOMPARE(s.TypePoints, ninetyMinutes.DF);
        QCOMPARE(s.JudgePenalty, 0.5f);
    }

    // A row changed by hand is read through the same ranges as the settings record.
    void aPlanOutOfRangeTakesThePresetsValues()
    {
        choose(QStringLiteral("kj01"));
        SaveExamSettings({90, 30, {10, 5, 10, 0, 0}, {1, 2, 1, 0, 0}, 0}, s);
        {
            DbConnection scores(ScoreDbPath(s));
            scores.execute(QStringLiteral("update tiku_bank_exam_plan set Tt=-5, MNdaixt='abc'"));
        }
        startProgram();
        QCOMPARE(s.ExamMinutes, ExamPreset(1).Tt);
        QCOMPARE(s.PlanCount[0], ExamPreset(1).MN[0]);
        QCOMPARE(s.PlanCount[1], 5);
    }
};

QTEST_MAIN(BankExamPlanTest)
#include "tst_bankexamplan.moc"
