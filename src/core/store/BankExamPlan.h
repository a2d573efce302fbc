#pragma once
// The exam plan of a bank other than the bank of this build. The bank of this build keeps its plan
// in the settings record (regid), as it always has; any other bank gets a row of the same exam
// columns under its code when its plan is first saved, and until then takes the settings record's.

#include "store/ExamPlanLimits.h"

#include <QString>
#include <optional>

namespace tiku {

class DbConnection;

// The bank of this build keeps its plan in the settings record; any other bank its own.
bool KeepsOwnExamPlan(const QString &bankCode);
// The plan saved for the bank `bankCode`, each value out of range taking the preset's as the
// settings record does; none when the bank has no plan of its own. Throws DbError.
std::optional<ExamPlan> ReadBankExamPlan(DbConnection &scores, const QString &bankCode);
// Keeps `plan` as the plan of the bank `bankCode`. Throws DbError.
void WriteBankExamPlan(DbConnection &scores, const QString &bankCode, const ExamPlan &plan);

} // namespace tiku
