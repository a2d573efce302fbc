#include "store/ExamPlanLimits.h"

#include "store/NumberText.h"
#include "store/QuestionType.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tiku {

namespace {

bool whole(double v)
{
    return std::isfinite(v) && v == std::floor(v);
}

// The column's number, or nothing for an empty or non-numeric value.
std::optional<double> number(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional(d) : std::nullopt;
}

QString shown(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("空") : QStringLiteral("“%1”").arg(v.toString());
}

} // namespace

ExamPlan ExamPreset(int preset)
{
    if (preset == 1)
        return {150, 0, {16, 10, 0, 0, 4}, {1, 2, 1, 0, 16}, 0};
    return {90, 0, {40, 30, 0, 0, 0}, {1, 1, 1, 0, 0}, 0};
}

bool ExamMinutesInRange(double minutes)
{
    return whole(minutes) && minutes >= kLeastExamMinutes && minutes <= kMostExamMinutes;
}

bool SubmitAfterInRange(double submitAfter, double minutes)
{
    return whole(submitAfter) && submitAfter >= 0 && submitAfter <= minutes;
}

bool PlannedInRange(int typeIndex, double count)
{
    return whole(count) && count >= 0 && count <= kMostPlanned.at(typeIndex);
}

bool PointsInRange(double points)
{
    return std::isfinite(points) && points >= 0 && points <= kMostPoints;
}

bool PenaltyAllowed(double penalty)
{
    return std::find(kPenalties.begin(), kPenalties.end(), penalty) != kPenalties.end();
}

FittedExamPlan FitExamPlan(const ExamPlanColumns &columns)
{
    const ExamPlan preset = ExamPreset(1);
    FittedExamPlan fitted;
    ExamPlan &plan = fitted.plan;
    const auto take = [&](int column, const QString &what, auto inRange, auto &member, auto fallback) {
        const std::optional<double> v = number(columns[column]);
        if (v && inRange(*v)) {
            member = static_cast<std::remove_reference_t<decltype(member)>>(*v);
            return;
        }
        member = fallback;
        fitted.replaced
            << QStringLiteral("%1：%2改为 %3").arg(what, shown(columns[column]), ShortestRealText(float(fallback)));
    };
    take(0, QStringLiteral("考试时间（分钟）"), ExamMinutesInRange, plan.Tt, preset.Tt);
    take(
        1, QStringLiteral("允许交卷的时间（分钟）"), [&](double v) { return SubmitAfterInRange(v, plan.Tt); }, plan.Tj,
        preset.Tj);
    for (int t = 0; t < 5; ++t) {
        const QString type = questionTypeName(kQuestionTypes[t]);
        take(
            2 + t, type + QStringLiteral("题数"), [t](double v) { return PlannedInRange(t, v); }, plan.MN[t],
            preset.MN[t]);
        take(7 + t, type + QStringLiteral("每题分数"), PointsInRange, plan.DF[t], preset.DF[t]);
    }
    take(12, QStringLiteral("判断题做错倒扣的分数"), PenaltyAllowed, plan.QF, preset.QF);
    return fitted;
}

} // namespace tiku
