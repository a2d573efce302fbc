/*
 * Reads and writes one bank's study plan row in the score file. The exam date is kept as
 * yyyy-MM-dd text and the retention as a number.
 */
#include "memory/StudyPlan.h"

#include "platform/Database.h"
#include "store/Schema.h"

#include <algorithm>

namespace tiku {

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
}

StudyPlan ReadStudyPlan(DbConnection &scores, const QString &bankCode)
{
    StudyPlan plan;
    // A score file without the table, or without a row for this bank, yields the defaults.
    if (!scores.hasTable(schema::kStudyPlanTable))
        return plan;
    const QueryResult found = scores.query(schema::kStudyPlanSql, {bankCode});
    if (found.rows.isEmpty())
        return plan;
    const QVariantList &row = found.rows.first();
    plan.examDate = QDate::fromString(row.at(0).toString(), kDateFormat);
    bool isNumber = false;
    const double retention = row.at(1).toDouble(&isNumber);
    // A value that is not a number or is out of range leaves the default. A date that fails to
    // parse above gives a null QDate, which reads as no exam.
    if (isNumber && retention >= kLowestRetention && retention <= kHighestRetention)
        plan.desiredRetention = retention;
    return plan;
}

void WriteStudyPlan(DbConnection &scores, const QString &bankCode, const StudyPlan &plan)
{
    const QVariant examDate = plan.examDate.isValid() ? QVariant(plan.examDate.toString(kDateFormat)) : QVariant();
    const double retention = std::clamp(plan.desiredRetention, kLowestRetention, kHighestRetention);
    // Creating the table and writing the row share one transaction, so a failure rolls both back.
    scores.inTransaction([&] {
        scores.execute(schema::kCreateStudyPlanTable);
        scores.execute(schema::kWriteStudyPlanSql, {bankCode, examDate, retention});
    });
}

} // namespace tiku
