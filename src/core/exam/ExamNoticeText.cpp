#include "exam/ExamNoticeText.h"

#include "session/SessionState.h"
#include "store/NumberText.h"

#include <numeric>

namespace tiku {

namespace {
const std::array<QString, 5> kLinePrefixes = {QStringLiteral("单项选择共 "), QStringLiteral("多项选择共 "),
                                              QStringLiteral("判断选择共 "), QStringLiteral("计算题共 "),
                                              QStringLiteral("综合题共 ")};
const QString kMockSuffix = QStringLiteral("全真模拟");

int planTotal(const SessionState &s)
{
    return std::accumulate(s.PlanCount.begin(), s.PlanCount.end(), 0);
}
} // namespace

void LimitPlanToBank(SessionState &s)
{
    for (int t = 0; t < 5; ++t)
        s.PlanCount[t] = std::min(s.PlanCount[t], s.BankTypeCount[t]);
}

ExamNoticeText ExamNoticeLines(const SessionState &s)
{
    ExamNoticeText text;
    text.subject = s.SessionTitle;
    text.time =
        QStringLiteral("考试时间为 %1 分钟，开考 %2 分钟后可以交卷").arg(s.ExamMinutes).arg(s.SubmitAfterMinutes);
    float totalPoints = 0;
    int slot = 0;
    for (int t = 0; t < 5; ++t) {
        const int n = s.PlanCount[t];
        const float points = float(n) * s.TypePoints[t];
        totalPoints += points;
        text.typeLines[t] = kLinePrefixes[t]
                            + QStringLiteral("%1 题，每题 %2 分，共 %3 分")
                                  .arg(n)
                                  .arg(ShortestRealText(s.TypePoints[t]), ShortestRealText(points));
        // Single and multiple choice are always listed.
        const bool shown = t < 2 || (n != 0 && s.BankTypeCount[t] != 0);
        text.typeSlot[t] = shown ? slot++ : -1;
    }
    text.total = QStringLiteral("共 %1 题，合计 %2 分").arg(planTotal(s)).arg(ShortestRealText(totalPoints));
    return text;
}

bool StartMockExam(SessionState &s)
{
    if (planTotal(s) <= 0)
        return false;
    if (!s.SessionTitle.endsWith(kMockSuffix))
        s.SessionTitle += kMockSuffix;
    s.TotalPlanned = planTotal(s);
    return true;
}

} // namespace tiku
