#include "session/SessionSetup.h"

#include "platform/MachineName.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "banks/ChosenBank.h"
#include "store/SettingsRecord.h"

namespace tiku {

void ApplySettingsRecord(const SettingsRecord &r, SessionState &s)
{
    s.ExamMinutes = r.Tt;
    s.SubmitAfterMinutes = r.Tj;
    s.ColorScheme = r.colors;
    s.PlanCount = r.MN;
    s.TypePoints = r.DF;
    s.JudgePenalty = r.QF;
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
    QString chosen;
    {
        DbConnection bank(BankDbPath(s));
        s.Banks = ReadBankList(bank);
    }
    OpenScoreDb(s);
    try {
        chosen = ReadChosenBankCode(*s.ScoreConn);
    } catch (...) {
        CloseScoreDb(s);
        throw;
    }
    CloseScoreDb(s);
    s.Bank = PickBank(s.Banks, chosen);
}

void ChooseBank(SessionState &s, const BankIdentity &bank)
{
    s.Bank = bank;
    OpenScoreDb(s);
    try {
        WriteChosenBankCode(*s.ScoreConn, bank.code);
    } catch (...) {
        CloseScoreDb(s);
        throw;
    }
    CloseScoreDb(s);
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
