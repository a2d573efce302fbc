#include "bank/FileReplacement.h"

#include "bank/BankDatabase.h"
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace tiku::bank {

namespace {
const char *const kJournalSuffixes[] = {"-wal", "-shm", "-journal"};
} // namespace

QString TemporaryPath(const QString &target)
{
    return target + QStringLiteral(".building");
}

void RemoveDatabaseFiles(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : kJournalSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

void ReplaceDatabaseFile(const QString &from, const QString &to)
{
    if (QFileInfo(to).isFile()) {
        try {
            DbConnection old(to, DbConnection::Mode::OpenExisting, DbConnection::Journal::Unchanged);
            old.scalar(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
        } catch (const DbError &) {
            // A file SQLite cannot open has nothing to keep.
        }
    }
    for (const char *suffix : kJournalSuffixes) {
        const QString journal = to + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw BuildError(QStringLiteral("无法删除旧的日志文件 %1").arg(journal).toStdString());
    }
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
    if (ec)
        throw BuildError(QStringLiteral("无法把 %1 改名为 %2：%3")
                             .arg(from, to, QString::fromStdString(ec.message()))
                             .toStdString());
}

} // namespace tiku::bank
