#include "session/SessionSetup.h"

#include "platform/MachineName.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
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

void FixBankOfThisBuild(SessionState &s)
{
    const CodecAlphabets alphabets = BuildCodecAlphabets();
    s.CodecAlphabet1 = alphabets.first;
    s.CodecAlphabet2 = alphabets.second;
    s.BankCode = thisbuild::kBankCode;
    s.BankTitle = thisbuild::kBankTitle;
    s.SessionTitle = s.BankTitle;
    s.BankTable = thisbuild::kBankTable;
}

} // namespace tiku
