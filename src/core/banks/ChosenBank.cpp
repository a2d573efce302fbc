#include "banks/ChosenBank.h"

#include "platform/Database.h"
#include "store/BankList.h"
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
    QList<BankIdentity> banks = ListBanks(bank);
    for (BankIdentity &b : banks)
        if (b.subject.isEmpty())
            b.subject = b.code == thisbuild::kBankCode ? thisbuild::kSubject : b.title;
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
    scores.inTransaction([&] {
        scores.execute(schema::kCreateChosenBankTable);
        scores.execute(schema::kWriteChosenBankSql[0]);
        scores.execute(schema::kWriteChosenBankSql[1], {code});
    });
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
