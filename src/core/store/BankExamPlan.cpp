#include "store/BankExamPlan.h"

#include "platform/Database.h"
#include "store/BankOfThisBuild.h"
#include "store/Schema.h"

namespace tiku {

namespace {

QStringList planColumns()
{
    return schema::kSettingsIntegerColumns + schema::kSettingsRealColumns;
}

} // namespace

bool KeepsOwnExamPlan(const QString &bankCode)
{
    return !bankCode.isEmpty() && bankCode != thisbuild::kBankCode;
}

std::optional<ExamPlan> ReadBankExamPlan(DbConnection &scores, const QString &bankCode)
{
    if (!scores.hasTable(schema::kBankExamPlanTable))
        return std::nullopt;
    const QueryResult found = scores.query(
        QStringLiteral("select %1 from %2 where tbn=?").arg(planColumns().join(u','), schema::kBankExamPlanTable),
        {bankCode});
    if (found.rows.isEmpty())
        return std::nullopt;
    ExamPlanColumns columns;
    for (qsizetype i = 0; i < qsizetype(columns.size()); ++i)
        columns.at(i) = found.rows.first().at(i);
    return FitExamPlan(columns).plan;
}

void WriteBankExamPlan(DbConnection &scores, const QString &bankCode, const ExamPlan &plan)
{
    QVariantList values{bankCode, plan.Tt, plan.Tj};
    for (int v : plan.MN)
        values << v;
    for (float v : plan.DF)
        values << double(v);
    values << double(plan.QF);
    QStringList marks(values.size(), QStringLiteral("?"));
    scores.inTransaction([&] {
        scores.execute(schema::createBankExamPlanTable());
        scores.execute(QStringLiteral("insert or replace into %1(tbn, %2) values(%3)")
                           .arg(schema::kBankExamPlanTable, planColumns().join(u','), marks.join(u',')),
                       values);
    });
}

} // namespace tiku
