#include "platform/Database.h"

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

DbConnection::DbConnection(const QString &path, Mode mode)
    : path_(path), name_(nextConnectionName())
{
    if (mode == Mode::OpenExisting && !QFileInfo(path).isFile())
        throw DbError(QStringLiteral("文件不存在：%1").arg(path).toStdString());
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // A URI keeps SQLite from silently creating a missing file.
    const QString mode_arg = mode == Mode::OpenExisting ? QStringLiteral("rw") : QStringLiteral("rwc");
    db_.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=") + mode_arg);
    db_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open()) {
        const QString msg = db_.lastError().text();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw DbError(msg.toStdString());
    }
    try {
        // Fails on a file that is not a database, which is what we want to know early.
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
