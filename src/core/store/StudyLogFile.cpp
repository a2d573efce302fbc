#include "store/StudyLogFile.h"

#include "memory/Fsrs.h"
#include "platform/Database.h"
#include "store/AnswerLog.h"
#include "store/BankList.h"
#include "store/Schema.h"

#include <QFile>

namespace tiku {

namespace {

const QString kLogTable = QStringLiteral("tiku_study_log");
const QString kCreateLogTable =
    QStringLiteral("create table sync.tiku_study_log(bank text not null, event_id text not null, id integer not null, "
                   "at integer not null, right integer not null, answer text not null, seconds integer not null, "
                   "mode integer not null, primary key(bank, event_id))");
const QString kEventColumns = QStringLiteral("event_id, id, at, right, answer, seconds, mode");
const QStringList kFileColumns = {"bank", "event_id", "id", "at", "right", "answer", "seconds", "mode"};

// Whether `path` is a file ExportStudyLog() wrote, looked at without writing to it.
bool isStudyLog(const QString &path)
{
    try {
        DbConnection file(path, DbConnection::Mode::ReadOnly);
        const QStringList columns = file.columns(kLogTable);
        return std::all_of(kFileColumns.begin(), kFileColumns.end(),
                           [&](const QString &c) { return columns.contains(c); });
    } catch (const DbError &) {
        return false; // not an SQLite file at all
    }
}

// `bank` with `path` attached as "sync" for the length of `work`.
template <typename Work> auto withAttached(DbConnection &bank, const QString &path, Work work)
{
    bank.execute(QStringLiteral("attach database ? as sync"), {path});
    try {
        auto result = work();
        bank.execute(QStringLiteral("detach database sync"));
        return result;
    } catch (...) {
        try {
            bank.execute(QStringLiteral("detach database sync"));
        } catch (const DbError &) {
            // The connection goes with the caller; the first failure is the one to report.
        }
        throw;
    }
}

} // namespace

std::variant<qint64, Failure> ExportStudyLog(const QString &bankFile, const QString &path)
{
    const QString temporary = path + QStringLiteral(".writing");
    QFile::remove(temporary);
    try {
        DbConnection bank(bankFile);
        const qint64 written = withAttached(bank, temporary, [&] {
            bank.inTransaction([&] {
                bank.execute(kCreateLogTable);
                for (const BankIdentity &b : ListBanks(bank))
                    if (bank.hasTable(schema::answerLog(b.table)))
                        bank.execute(QStringLiteral("insert into sync.%1 select ?, %2 from main.%3")
                                         .arg(kLogTable, kEventColumns, schema::answerLog(b.table)),
                                     {b.code});
            });
            return bank.scalar(QStringLiteral("select count(*) from sync.") + kLogTable).toLongLong();
        });
        QFile::remove(path);
        if (!QFile::rename(temporary, path))
            return Failure{FailureKind::CannotOpen, path, QStringLiteral("无法写入这个文件")};
        return written;
    } catch (const DbError &e) {
        QFile::remove(temporary);
        return e.failure();
    }
}

std::variant<StudyLogMerge, Failure> ImportStudyLog(const QString &bankFile, const QString &path, const QDateTime &now,
                                                    const std::function<memory::Fsrs(const QString &bankCode)> &modelOf)
{
    if (!QFile::exists(path))
        return Failure{FailureKind::Missing, path, QStringLiteral("找不到这个文件")};
    if (!isStudyLog(path))
        return Failure{FailureKind::Refused, path, QStringLiteral("这不是本程序导出的学习记录文件")};
    try {
        DbConnection bank(bankFile);
        return withAttached(bank, path, [&]() -> std::variant<StudyLogMerge, Failure> {
            StudyLogMerge merged;
            return bank.inTransaction([&] {
                for (const BankIdentity &b : ListBanks(bank)) {
                    const QString rows = schema::questionRows(b.table);
                    const QString log = schema::answerLog(b.table);
                    answerlog::CreateTables(bank, b.table);
                    bank.execute(QStringLiteral("create temp table fresh as select %1 from sync.%2 s where s.bank=? "
                                                "and s.id in (select id from main.%3) and not exists "
                                                "(select 1 from main.%4 l where l.event_id=s.event_id)")
                                     .arg(kEventColumns, kLogTable, rows, log),
                                 {b.code});
                    const qint64 answers = bank.scalar(QStringLiteral("select count(*) from temp.fresh")).toLongLong();
                    if (answers > 0) {
                        merged.answers += answers;
                        merged.questions +=
                            bank.scalar(QStringLiteral("select count(distinct id) from temp.fresh")).toLongLong();
                        bank.execute(QStringLiteral("insert into main.%1(%2) select %2 from temp.fresh")
                                         .arg(log, kEventColumns));
                        // The counters count every logged answer: the new ones are added to them.
                        bank.execute(
                            QStringLiteral("update main.%1 set "
                                           "selnum=selnum+(select count(*) from temp.fresh f where f.id=%1.id), "
                                           "rightnum=rightnum+(select total(right) from temp.fresh f where f.id=%1.id) "
                                           "where id in (select id from temp.fresh)")
                                .arg(rows));
                        answerlog::RebuildStates(bank, b.table, modelOf(b.code), now);
                    }
                    bank.execute(QStringLiteral("drop table temp.fresh"));
                }
                return merged;
            });
        });
    } catch (const DbError &e) {
        return e.failure();
    }
}

} // namespace tiku
