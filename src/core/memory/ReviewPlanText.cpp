/*
 * Turns a study plan and its review forecast into the words shown with the plan: the refusal of a
 * past exam day, a one-paragraph summary, and the stated assumption. Dates are written as
 * yyyy-MM-dd and shares as whole percents.
 */
#include "memory/ReviewPlanText.h"

namespace tiku {

namespace {

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

int percent(double share)
{
    // Rounds a share between 0 and 1 to the nearest whole percent: 0.875 gives 88.
    return qRound(100 * share);
}

} // namespace

QString ExamDateProblem(const QDate &exam, const QDate &today)
{
    // An invalid date is not a problem here and gives an empty text, as does any day from today
    // on.
    if (exam.isValid() && exam < today)
        return QStringLiteral("考试日期 %1 已经过去，请选今天（%2）或以后的日子。").arg(dayText(exam), dayText(today));
    return {};
}

QString PlanSummary(const StudyPlan &plan, const ReviewForecast &f)
{
    const QDate today = QDate::fromJulianDay(f.firstDay);
    const QString todayShare = QStringLiteral("今天预计记得全部试题的 %1%").arg(percent(f.bank.today));
    QString text;
    // A past or unset exam day takes the else branch, which explains how to set one and gives the
    // number of days forecast instead.
    if (plan.examDate.isValid() && plan.examDate >= today) {
        // Zero when the exam is today; that case gets the shorter text with only today's share.
        const qint64 left = f.lastDay - f.firstDay;
        text = left == 0
                   ? QStringLiteral("考试日期 %1，就是今天；%2。").arg(dayText(plan.examDate), todayShare)
                   : QStringLiteral("考试日期 %1，还有 %2 天；按计划复习，考试日预计记得全部试题的 %3%（今天 %4%）。")
                         .arg(dayText(plan.examDate))
                         .arg(left)
                         .arg(percent(f.bank.lastDay))
                         .arg(percent(f.bank.today));
    } else {
        text = plan.examDate.isValid() ? QStringLiteral("考试日期 %1 已经过去。").arg(dayText(plan.examDate))
                                       : QStringLiteral("还没有设定考试日期。");
        text += QStringLiteral("在上面的「考试日期」里选出考试那天（点右边的箭头打开日历），就能看到到那天为止每天要"
                               "复习多少题、考试日预计记得多少。下面是今后 %1 天；%2。")
                    .arg(f.due.size())
                    .arg(todayShare);
    }
    // value() gives 0 for an empty list instead of reading past its end.
    const int todayDue = f.due.value(0);
    text += f.overdue > 0 ? QStringLiteral("今天要复习 %1 题（其中 %2 题已过期）").arg(todayDue).arg(f.overdue)
                          : QStringLiteral("今天要复习 %1 题").arg(todayDue);
    if (f.unanswered > 0)
        text += QStringLiteral("；还有 %1 题没做过").arg(f.unanswered);
    return text + QStringLiteral("。");
}

QString PlanAssumption()
{
    return QStringLiteral("按计划复习：每道题都在到期那天复习并答对（已过期的今天补上）。没做过的题不会到期，"
                          "预计记得的比例里按 0 计。");
}

} // namespace tiku
