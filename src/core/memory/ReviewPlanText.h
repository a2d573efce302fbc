#pragma once
// The words of the review plan: its summary, its assumption and the refusal of an exam day
// already past.

#include "memory/ReviewPlan.h"

#include <QDate>
#include <QString>

namespace tiku {

// Why `exam` cannot be the exam day when today is `today`, or empty when it can.
QString ExamDateProblem(const QDate &exam, const QDate &today);

// One paragraph: the exam day and the days left, the share of the bank likely recalled on it
// and today; without an exam day (or past it), how to set one.
QString PlanSummary(const StudyPlan &plan, const ReviewForecast &forecast);

// What the due counts and the forecast take for granted.
QString PlanAssumption();

} // namespace tiku
