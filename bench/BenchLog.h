#pragma once
// The bank of BenchBank.h (100,000 questions, counts from before the log) with an answer log of
// about 1,000,000 answers: 90 % of the questions answered 2 to 20 times, at gaps growing from two
// days (the k-th answer on day k(k+1) from 6 January 2025), three in four answers right. The counters
// count the logged answers too; the memory states are made by whoever uses it.

#include "BenchBank.h"

#include "store/AnswerLog.h"

#include <QDateTime>

namespace benchbank {

inline constexpr int kLoggedQuestions = 100000;

inline void writeLog(Bank &b)
{
    using namespace tiku;
    DbConnection bank(b.bankPath());
    const QString log = schema::answerLog(b.table());
    const QString h = QString::fromLatin1(kHash).replace(QStringLiteral("i"), QStringLiteral("q.id"));
    const qint64 start = QDateTime(QDate(2025, 1, 6), QTime(8, 0)).toSecsSinceEpoch();
    bank.transaction();
    bank.execute(
        QStringLiteral("with recursive k(n) as (select 0 union all select n+1 from k where n<19) "
                       "insert into %1(event_id, id, at, right, answer, seconds, mode) "
                       "select lower(hex(randomblob(16))), q.id, %2 + (q.id%600)*60 + k.n*(k.n+1)*86400, "
                       "(q.id*7919 + k.n*104729)%100 < 75, '1', 30, 1 from %3 q join k on k.n < 2 + (%4/10)%19 "
                       "where %4%10 <> 0 order by 3")
            .arg(log)
            .arg(start)
            .arg(schema::questionRows(b.table()), h));
    // The counters count the logged answers too.
    bank.execute(QStringLiteral("update %1 set selnum=selnum+c.n, rightnum=rightnum+c.r from "
                                "(select id, count(*) as n, sum(right) as r from %2 group by id) as c where c.id=%1.id")
                     .arg(schema::questionRows(b.table()), log));
    bank.commit();
    const QueryResult r = bank.query(QStringLiteral("select count(*), count(distinct id), avg(right) from ") + log);
    std::fprintf(stderr, "log of %lld answers over %lld questions, %.0f %% right\n", r.rows[0][0].toLongLong(),
                 r.rows[0][1].toLongLong(), r.rows[0][2].toDouble() * 100);
}

// The 100,000-question bank with its log, written once per run.
inline Bank &bankWithLog()
{
    static Bank *b = [] {
        Bank &bank = bankOf(kLoggedQuestions);
        writeLog(bank);
        return &bank;
    }();
    return *b;
}

} // namespace benchbank
