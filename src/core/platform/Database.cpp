#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>

namespace tiku {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tiku-%1").arg(++counter);
}

QSqlQuery run(QSqlDatabase &db, qint64 &counter, const QString &sql, const QVariantList &params)
{
    ++counter;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text().toStdString());
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(q.lastError().text().toStdString());
    return q;
}

} // namespace

// The bank tool writes every data file in rollback mode (header bytes 18 and 19 are 1) and removes the
// journals of the file it replaces; a file turns to WAL mode (bytes 2) only when the program opens it.
// So a -wal or -shm beside a file still in rollback mode was left by a file that is gone (a rebuild while
// the program ran, a kill at the wrong moment): SQLite replays a -wal whatever the header says, and
// would lay the old file's pages over this one.
void DiscardForeignJournal(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray header = file.read(20);
    if (header.size() < 20 || !header.startsWith(QByteArrayView("SQLite format 3\0", 16)) || header[18] != 1
        || header[19] != 1)
        return;
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            throw DbError(QStringLiteral("无法删除不属于 %1 的日志文件 %2").arg(path, journal).toStdString());
    }
}

DbConnection::DbConnection(const QString &path, Mode mode, Journal journal)
    : path_(path), name_(nextConnectionName())
{
    const bool exists = QFileInfo(path).isFile();
    if (mode != Mode::CreateIfMissing && !exists)
        throw DbError(QStringLiteral("文件不存在：%1").arg(path).toStdString());
    if (exists)
        DiscardForeignJournal(path);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // A URI keeps SQLite from silently creating a missing file.
    const QString modeArg = mode == Mode::ReadOnly        ? QStringLiteral("ro")
                            : mode == Mode::OpenExisting ? QStringLiteral("rw")
                                                         : QStringLiteral("rwc");
    // Even read-only, SQLite makes a -wal and -shm beside a file in WAL mode and leaves them. With
    // no -wal there, the file alone holds every committed change and is read as immutable.
    const bool immutable = mode == Mode::ReadOnly && !QFileInfo::exists(path + QStringLiteral("-wal"));
    db_.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=") + modeArg + (immutable ? QStringLiteral("&immutable=1") : QString()));
    db_.setConnectOptions(mode == Mode::ReadOnly ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                                 : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open()) {
        const QString msg = db_.lastError().text();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DbError(msg.toStdString());
    }
    try {
        // Either fails on a file that is not a database, which is what we want to know early.
        if (mode == Mode::ReadOnly || journal == Journal::Unchanged)
            scalar(QStringLiteral("select count(*) from sqlite_master"));
        else
            scalar(QStringLiteral("pragma journal_mode=WAL"));
    } catch (...) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
}

DbConnection::~DbConnection()
{
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

int DbConnection::execute(const QString &sql, const QVariantList &params)
{
    return run(db_, statements_, sql, params).numRowsAffected();
}

QueryResult DbConnection::query(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(db_, statements_, sql, params);
    QueryResult result;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        result.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        result.rows << row;
    }
    return result;
}

QList<qint64> DbConnection::integers(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(db_, statements_, sql, params);
    QList<qint64> values;
    while (q.next())
        values << q.value(0).toLongLong();
    return values;
}

QVariant DbConnection::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(db_, statements_, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

bool DbConnection::hasTable(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='table' and name=? collate nocase"),
                  {table}).toInt() > 0;
}

QStringList DbConnection::columns(const QString &table)
{
    QStringList names;
    for (const QVariantList &row : query(QStringLiteral("select name from pragma_table_info(?)"), {table}).rows)
        names << row.at(0).toString();
    return names;
}

QStringList DbConnection::blobColumns(const QString &table)
{
    QStringList names;
    const auto result = query(QStringLiteral("select name from pragma_table_info(?) where upper(type)='BLOB'"), {table});
    for (const QVariantList &row : result.rows)
        names << row.at(0).toString();
    return names;
}

void DbConnection::transaction()
{
    if (!db_.transaction())
        throw DbError(db_.lastError().text().toStdString());
}

void DbConnection::commit()
{
    if (!db_.commit())
        throw DbError(db_.lastError().text().toStdString());
}

void DbConnection::rollback()
{
    db_.rollback();
}

} // namespace tiku
