#pragma once
// What the exam plan of the settings record may hold. The settings screen saves nothing else,
// and a settings row read with anything else falls back to the preset "默认1" value by value.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace tiku {

// The exam columns of `regid`: Tt, Tj, MNdaixt … MNalixt, DFdaixt … DFalixt, QF.
struct ExamPlan {
    int Tt = 0, Tj = 0;
    std::array<int, 5> MN{};
    std::array<float, 5> DF{};
    float QF = 0;
    bool operator==(const ExamPlan &) const = default;
};

// "默认1" (1): 150 minutes, 100 points; "默认2" (2): 90 minutes, 70 points. Both deduct nothing.
ExamPlan ExamPreset(int preset);

// The boxes hold three characters; the test board counts the exam in seconds.
inline constexpr int kLeastExamMinutes = 3;
inline constexpr int kMostExamMinutes = 999;
// Above these the bank's own limits are exceeded, in type order.
inline constexpr std::array<int, 5> kMostPlanned = {100, 60, 100, 40, 999};
inline constexpr float kMostPoints = 999;
inline constexpr std::array<float, 3> kPenalties = {0.0f, 1.0f, 0.5f};

bool ExamMinutesInRange(double minutes);
bool SubmitAfterInRange(double submitAfter, double minutes);
bool PlannedInRange(int typeIndex, double count);
bool PointsInRange(double points);
bool PenaltyAllowed(double penalty);

// The exam columns as read, in column order (Tt, Tj, MN…, DF…, QF).
using ExamPlanColumns = std::array<QVariant, 13>;
struct FittedExamPlan {
    ExamPlan plan;
    QStringList replaced; // one line per value out of range: what it was and what is used
};
// Takes each value in range as it is; a value out of range, not a number, or empty takes "默认1"'s.
FittedExamPlan FitExamPlan(const ExamPlanColumns &columns);

} // namespace tiku
