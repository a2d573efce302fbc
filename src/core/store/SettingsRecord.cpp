#include "store/SettingsRecord.h"

#include "platform/Recordset.h"
#include "store/ExamPlanLimits.h"
#include "store/FieldCodec.h"
#include "store/Schema.h"

namespace tiku {

namespace {

QString *textMember(SettingsRecord &r, int i)
{
    const std::array<QString *, 6> texts{&r.MyShop, &r.MyTx, &r.MyQQ, &r.SoftName, &r.MyTel, &r.MyEmail};
    return texts[i];
}

} // namespace

SettingsRecord ReadSettingsRecord(DbConnection &scoreConn, QStringList *replaced)
{
    Recordset rs(scoreConn, schema::kSettingsTable, QString());
    rs.moveLast();
    if (rs.eof() || rs.bof())
        throw DbError(Failure{FailureKind::Incomplete, QStringLiteral("regid"), QStringLiteral("no settings row")});
    ExamPlanColumns planColumns;
    const QStringList planNames = schema::kSettingsIntegerColumns + schema::kSettingsRealColumns;
    for (int i = 0; i < planNames.size(); ++i)
        planColumns.at(i) = rs.field(planNames[i]);
    const FittedExamPlan fitted = FitExamPlan(planColumns);
    if (replaced)
        *replaced = fitted.replaced;
    SettingsRecord r;
    r.Tt = fitted.plan.Tt;
    r.Tj = fitted.plan.Tj;
    r.MN = fitted.plan.MN;
    r.DF = fitted.plan.DF;
    r.QF = fitted.plan.QF;
    auto colors = r.colors.members();
    for (int i = 0; i < 11; ++i)
        *colors[i] = static_cast<uint32_t>(rs.field(ColorScheme::kColumns[i]).toLongLong());
    for (int i = 0; i < 6; ++i)
        *textMember(r, i) = DecodeSettingText(rs.field(schema::kSettingsTextColumns[i]).toString(), SettingsAlphabet);
    return r;
}

void AppendSettingsRecord(DbConnection &scoreConn, const SettingsRecord &record)
{
    SettingsRecord r = record;
    QVariantList values{r.Tt, r.Tj};
    for (int v : r.MN)
        values << v;
    for (float v : r.DF)
        values << double(v);
    values << double(r.QF);
    for (uint32_t c : r.colors.values())
        values << qint64(c);
    for (int i = 0; i < 6; ++i)
        values << EncodeSettingText(*textMember(r, i), SettingsAlphabet);
    const QStringList columns = schema::kSettingsIntegerColumns + schema::kSettingsRealColumns
                                + schema::kSettingsColorColumns + schema::kSettingsTextColumns;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    scoreConn.execute(QStringLiteral("insert into regid(%1) values(%2)").arg(columns.join(','), marks.join(',')),
                      values);
}

} // namespace tiku
