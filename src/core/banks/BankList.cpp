#include "banks/BankList.h"

#include "platform/Database.h"
#include "store/BankOfThisBuild.h"
#include "store/Schema.h"

namespace tiku {

BankIdentity BankOfThisBuild()
{
    return {thisbuild::kBankCode, thisbuild::kBankTable, thisbuild::kBankTitle, thisbuild::kSubject};
}

QList<BankIdentity> ReadBankList(DbConnection &bank)
{
    if (!bank.hasTable(schema::kBankListTable))
        return {BankOfThisBuild()};
    const bool withSubject = bank.columns(schema::kBankListTable).contains(schema::kBankSubjectColumn);
    QList<BankIdentity> banks;
    for (const QVariantList &row :
         bank.query(withSubject ? schema::kBankListWithSubjectSql : schema::kBankListSql).rows) {
        BankIdentity b{row[0].toString(), row[1].toString(), row[2].toString(),
                       withSubject ? row[3].toString() : QString()};
        if (b.subject.isEmpty())
            b.subject = b.code == thisbuild::kBankCode ? thisbuild::kSubject : b.title;
        banks << b;
    }
    return banks;
}

QString ReadChosenBankCode(DbConnection &scores)
{
    if (!scores.hasTable(schema::kChosenBankTable))
        return {};
    return scores.scalar(schema::kChosenBankSql).toString();
}

void WriteChosenBankCode(DbConnection &scores, const QString &code)
{
    scores.transaction();
    try {
        scores.execute(schema::kCreateChosenBankTable);
        scores.execute(schema::kWriteChosenBankSql[0]);
        scores.execute(schema::kWriteChosenBankSql[1], {code});
        scores.commit();
    } catch (const DbError &) {
        scores.rollback();
        throw;
    }
}

BankIdentity PickBank(const QList<BankIdentity> &banks, const QString &code)
{
    for (const QString &wanted : {code, thisbuild::kBankCode})
        for (const BankIdentity &b : banks)
            if (b.code == wanted)
                return b;
    return banks.isEmpty() ? BankIdentity() : banks.first();
}

} // namespace tiku
