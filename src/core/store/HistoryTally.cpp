#include "store/HistoryTally.h"

#include "platform/Database.h"
#include "rules/AnswerHistoryRules.h"
#include "store/QuestionType.h"
#include "store/Schema.h"

#include <QStringList>

namespace tiku {

namespace historytally {

namespace {
const QString kColumns = QStringLiteral("zh, tx, selnum, rightnum, bz");

// The tally row of the `row` ("old" or "new") question; "is" also matches a Null chapter or type.
QString sameHistory(const QString &row)
{
    QStringList terms;
    for (const QString &c : kColumns.split(QStringLiteral(", ")))
        terms << QStringLiteral("%1 is %2.%1").arg(c, row);
    return terms.join(QStringLiteral(" and "));
}

QString addOne(const QString &tally, const QString &row)
{
    return QStringLiteral("insert into %1 select %2.zh, %2.tx, %2.selnum, %2.rightnum, %2.bz, 0 "
                          "where not exists (select 1 from %1 where %3); "
                          "update %1 set n=n+1 where %3; ")
        .arg(tally, row, sameHistory(row));
}

QString takeOne(const QString &tally, const QString &row)
{
    return QStringLiteral("update %1 set n=n-1 where %2; ").arg(tally, sameHistory(row));
}
} // namespace

QString tableOf(const QString &questionTable)
{
    return questionTable + QStringLiteral("_tally");
}

void Ensure(DbConnection &bank, const QString &questionTable)
{
    const QString tally = tableOf(questionTable);
    if (bank.hasTable(tally))
        return;
    const QString rows = schema::questionRows(questionTable);
    QStringList changed;
    for (const QString &c : kColumns.split(QStringLiteral(", ")))
        changed << QStringLiteral("old.%1 is not new.%1").arg(c);
    bank.inTransaction([&] {
        bank.execute(QStringLiteral("create table %1(zh integer, tx integer, selnum real, rightnum real, bz integer, "
                                    "n integer not null)")
                         .arg(tally));
        bank.execute(QStringLiteral("create unique index %1_key on %1(%2)").arg(tally, kColumns));
        bank.execute(
            QStringLiteral("insert into %1 select %2, count(*) from %3 group by %2").arg(tally, kColumns, rows));
        bank.execute(QStringLiteral("create trigger %1_insert after insert on %2 begin %3end")
                         .arg(tally, rows, addOne(tally, QStringLiteral("new"))));
        bank.execute(QStringLiteral("create trigger %1_delete after delete on %2 begin %3end")
                         .arg(tally, rows, takeOne(tally, QStringLiteral("old"))));
        bank.execute(QStringLiteral("create trigger %1_update after update of %2 on %3 when %4 begin %5%6end")
                         .arg(tally, kColumns, rows, changed.join(QStringLiteral(" or ")),
                              takeOne(tally, QStringLiteral("old")), addOne(tally, QStringLiteral("new"))));
    });
}

} // namespace historytally

HistoryCounts HistoryCounts::Read(DbConnection &bank, const QString &questionTable)
{
    historytally::Ensure(bank, questionTable);
    QStringList sums;
    for (int f = 0; f < kHistoryFilterCount; ++f)
        sums << QStringLiteral("sum(case when %1 then n else 0 end)").arg(historyrules::condition(f));
    const QString sql = QStringLiteral("select zh, tx, %1 from %2 group by zh, tx")
                            .arg(sums.join(QStringLiteral(", ")), historytally::tableOf(questionTable));
    HistoryCounts counts;
    for (const QVariantList &row : bank.query(sql).rows) {
        const std::optional<int> type = typeIndex(row.at(1).toInt());
        if (!type)
            continue;
        Grid &chapter = counts.byChapter_[row.at(0).toInt()];
        for (int f = 0; f < kHistoryFilterCount; ++f) {
            const int n = row.at(2 + f).toInt();
            chapter[*type][f] += n;
            counts.bank_[*type][f] += n;
        }
    }
    return counts;
}

int HistoryCounts::count(int chapter, int typeIndex, int filter) const
{
    if (chapter == 0)
        return bank_.at(typeIndex).at(filter);
    const auto found = byChapter_.find(chapter);
    return found == byChapter_.end() ? 0 : found->second.at(typeIndex).at(filter);
}

int HistoryCounts::count(int chapter, int filter) const
{
    int n = 0;
    for (int t = 0; t < 5; ++t)
        n += count(chapter, t, filter);
    return n;
}

QList<int> HistoryCounts::chapters() const
{
    QList<int> list;
    for (const auto &entry : byChapter_)
        list << entry.first;
    return list;
}

} // namespace tiku
