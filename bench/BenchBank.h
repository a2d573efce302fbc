#pragma once
// The banks the benchmarks run on, as a user's bank looks after months of practice: 20 chapters
// (a chapter's questions spread over the file, every 20th id), the shipped bank's type mix per 59
// questions (26 single, 18 multiple choice, 10 true/false, 4 calculation, 1 comprehensive), texts
// of some 1 KB stored as the program stores them, no pictures; 60 % of the questions answered 1 to
// 7 times (selnum 2–8) and right 0 to selnum − 1 times (rightnum ≤ selnum), 5 % marked.
// Each size is written once per run into a temporary program folder (data/test.dat, data/score.dat).
// 100,000 questions always; 1,000,000 as well when TIKU_BENCH_MILLION=1 (about a minute to write
// and 1.3 GB of disk).

#include "banks/ChosenBank.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/FieldCodec.h"
#include "store/QuestionStorage.h"
#include "store/Schema.h"
#include "store/SettingsRecord.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace benchbank {

using namespace tiku;

struct Bank {
    QTemporaryDir dir;
    int questions = 0;
    QString programDir() const { return dir.path(); }
    QString bankPath() const { return dir.filePath(QStringLiteral("data/test.dat")); }
    QString table() const { return thisbuild::kBankTable; }
};

// A fixed hash of the id, so that every run writes the same bank.
inline const char *kHash = "((i*2654435761)%4294967296)";

inline void writeBank(Bank &b)
{
    QDir().mkpath(b.dir.filePath(QStringLiteral("data")));
    {
        DbConnection bank(b.bankPath(), DbConnection::Mode::CreateIfMissing);
        bank.execute(schema::kCreateChapterTable);
        for (const QString &sql : schema::createQuestionTable(b.table()))
            bank.execute(sql);
        const CodecAlphabets a = BuildCodecAlphabets();
        bank.transaction();
        for (int chapter = 1; chapter <= 20; ++chapter)
            bank.execute(QStringLiteral("insert into zhang(zjh, tbn) values(?, ?)"),
                         {QStringLiteral("第%1章").arg(chapter), thisbuild::kBankCode});
        const QString numbers =
            QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) ")
                .arg(b.questions);
        const QString h = QString::fromLatin1(kHash);
        // answered when h%100 < 60; selnum from h/100, rightnum from h/1000; marked when h/7 % 100 < 5.
        bank.execute(
            numbers
            + QStringLiteral(
                  "insert into %1(id, zh, th, tx, da, bz, selnum, rightnum) "
                  "select i, i%20+1, 1, t, case t when 2 then '13' else '1' end, (%2/7)%100<5, s, 1+(%2/1000)%s "
                  "from (select i, case when i%59<26 then 1 when i%59<44 then 2 when i%59<54 then 3 "
                  "when i%59<58 then 5 else 6 end as t, case when %2%100<60 then 2+(%2/100)%7 else 1 end as s from n)")
                  .arg(schema::questionRows(b.table()), h));
        bank.execute(
            numbers
                + QStringLiteral("insert into %1(id, tm, A, B, C, D, E, jx, zsd, pic) "
                                 "select i, ?, '甲方案', '乙方案', '丙方案', '丁方案', null, ?, '知识点', null from n")
                      .arg(schema::questionTexts(b.table())),
            {EncodeQuestionText(QString(40, QChar(u'题')), a), EncodeExplanation(QString(100, QChar(u'解')), a)});
        bank.commit();
        EnsureQuestionStorage(bank, b.table());
    }
    DbConnection scores(b.dir.filePath(QStringLiteral("data/score.dat")), DbConnection::Mode::CreateIfMissing);
    scores.execute(schema::kCreateScoreTable);
    scores.execute(schema::createSettingsTable());
    AppendSettingsRecord(scores, SettingsRecord{});
}

// How many questions have each selnum, each rightnum and a mark: printed once per bank, to be checked by eye.
inline void printHistory(Bank &b)
{
    DbConnection bank(b.bankPath());
    std::fprintf(stderr, "bank of %d questions:\n", b.questions);
    for (const char *column : {"selnum", "rightnum", "bz", "selnum-rightnum", "tx"}) {
        const QueryResult r = bank.query(QStringLiteral("select %1, count(*) from %2 group by 1 order by 1")
                                             .arg(QString::fromLatin1(column), schema::questionRows(b.table())));
        std::fprintf(stderr, "  %-16s", column);
        for (const QVariantList &row : r.rows)
            std::fprintf(stderr, " %d:%lld", row[0].toInt(), row[1].toLongLong());
        std::fprintf(stderr, "\n");
    }
    const QVariant over = bank.scalar(QStringLiteral("select count(*) from %1 where rightnum>selnum or rightnum<1")
                                          .arg(schema::questionRows(b.table())));
    std::fprintf(stderr, "  rightnum outside 1..selnum: %lld\n", over.toLongLong());
}

inline std::map<int, std::unique_ptr<Bank>> &banks()
{
    static std::map<int, std::unique_ptr<Bank>> all;
    return all;
}

// The bank of `questions` questions, written on first use.
inline Bank &bankOf(int questions)
{
    std::unique_ptr<Bank> &b = banks()[questions];
    if (!b) {
        b = std::make_unique<Bank>();
        b->questions = questions;
        writeBank(*b);
        printHistory(*b);
    }
    return *b;
}

// The session of a benchmark on the bank of `questions` questions, its bank opened as the program opens it.
inline std::unique_ptr<SessionState> openSession(int questions)
{
    Bank &b = bankOf(questions);
    auto s = std::make_unique<SessionState>();
    s->ProgramDir = b.programDir();
    s->Bank = BankOfThisBuild();
    const CodecAlphabets a = BuildCodecAlphabets();
    s->CodecAlphabet1 = a.first;
    s->CodecAlphabet2 = a.second;
    OpenBankDb(*s);
    return s;
}

// Removes the banks while the application that opened them still stands (after their connections).
inline void removeBanks()
{
    banks().clear();
}

inline bool millionWanted()
{
    return qEnvironmentVariableIntValue("TIKU_BENCH_MILLION") == 1;
}

// ->Apply(benchbank::sizes): one run per bank size.
inline void sizes(benchmark::internal::Benchmark *bench)
{
    bench->Arg(100000);
    if (millionWanted())
        bench->Arg(1000000);
}

} // namespace benchbank
