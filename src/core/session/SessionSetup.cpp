#include "session/SessionSetup.h"

#include "platform/MachineName.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "banks/ChosenBank.h"
#include "memory/StudyPlan.h"
#include "store/AnswerLog.h"
#include "store/BankExamPlan.h"
#include "store/SettingsRecord.h"

namespace tiku {

namespace {

ExamPlan examPlanOf(const SettingsRecord &r)
{
    return {r.Tt, r.Tj, r.MN, r.DF, r.QF};
}

// The chosen bank's study plan and exam plan into the session.
void applyPlansOfChosenBank(SessionState &s, DbConnection &scores)
{
    s.Plan = ReadStudyPlan(scores, s.Bank.code);
    std::optional<ExamPlan> exam;
    if (KeepsOwnExamPlan(s.Bank.code))
        exam = ReadBankExamPlan(scores, s.Bank.code);
    ApplyExamPlan(exam ? *exam : examPlanOf(ReadSettingsRecord(scores)), s);
}

} // namespace

void ApplyExamPlan(const ExamPlan &plan, SessionState &s)
{
    s.ExamMinutes = plan.Tt;
    s.SubmitAfterMinutes = plan.Tj;
    s.PlanCount = plan.MN;
    s.TypePoints = plan.DF;
    s.JudgePenalty = plan.QF;
}

void ApplySettingsRecord(const SettingsRecord &r, SessionState &s)
{
    ApplyExamPlan(examPlanOf(r), s);
    s.ColorScheme = r.colors;
    s.ShopLink = r.MyShop;
    s.ContactLink = r.MyTx;
    s.SpaceLink = r.MyQQ;
    s.SoftTitle = r.SoftName;
    s.AppTitle = r.MyTel;
    s.ContactLine = r.MyEmail;
}

void LoadSettings(SessionState &s)
{
    OpenScoreDb(s);
    try {
        ApplySettingsRecord(ReadSettingsRecord(*s.ScoreConn), s);
    } catch (...) {
        CloseScoreDb(s);
        throw;
    }
    CloseScoreDb(s);
    s.MachineName = GetMachineName();
}

void LoadBanks(SessionState &s)
{
    {
        DbConnection bank(BankDbPath(s));
        s.Banks = ReadBankList(bank);
    }
    DbConnection scores(ScoreDbPath(s));
    s.Bank = PickBank(s.Banks, ReadChosenBankCode(scores));
    applyPlansOfChosenBank(s, scores);
}

void ChooseBank(SessionState &s, const BankIdentity &bank)
{
    s.Bank = bank;
    DbConnection scores(ScoreDbPath(s));
    WriteChosenBankCode(scores, bank.code);
    applyPlansOfChosenBank(s, scores);
}

void ChangeStudyPlan(SessionState &s, const StudyPlan &plan)
{
    const double retentionBefore = s.Plan.desiredRetention;
    {
        DbConnection scores(ScoreDbPath(s));
        WriteStudyPlan(scores, s.Bank.code, plan);
        s.Plan = ReadStudyPlan(scores, s.Bank.code);
    }
    if (s.Plan.desiredRetention == retentionBefore)
        return;
    // Every due day follows from the desired retention.
    DbConnection bank(BankDbPath(s));
    answerlog::Ensure(bank, s.Bank.table, s.Clock->now());
    answerlog::Recompute(bank, s.Bank.table, s.Plan.model(), s.Clock->now());
}

void PrepareChosenBank(SessionState &s)
{
    const CodecAlphabets alphabets = BuildCodecAlphabets();
    s.CodecAlphabet1 = alphabets.first;
    s.CodecAlphabet2 = alphabets.second;
    if (s.Bank.isEmpty())
        s.Bank = BankOfThisBuild();
    s.SessionTitle = s.Bank.title;
}

} // namespace tiku
