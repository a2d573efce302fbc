#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QSqlDriver>
#include <algorithm>
#include <atomic>
#include <memory>
#include <sqlite3.h>

namespace tiku {

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tiku-%1").arg(++counter);
}

// SQLite's English, told in the program's own words; the raw text helps nobody at the desk.
DbError dbError(const QSqlError &error)
{
    const QString raw = error.text().toLower();
    const auto says = [&raw](std::initializer_list<const char *> parts) {
        return std::any_of(parts.begin(), parts.end(), [&raw](const char *p) { return raw.contains(QLatin1String(p)); });
    };
    QString text;
    if (says({"not a database", "malformed", "corrupt"}))
        text = QStringLiteral("数据文件已损坏，或者不是本程序的数据文件");
    else if (says({"locked", "busy"}))
        text = QStringLiteral("数据文件正被其他程序占用，请稍后再试");
    else if (says({"readonly", "read-only", "read only"}))
        text = QStringLiteral("数据文件是只读的，无法写入");
    else if (says({"disk is full", "database or disk is full"}))
        text = QStringLiteral("磁盘已满，数据无法写入");
    else if (says({"unable to open", "cannot open", "can't open"}))
        text = QStringLiteral("无法打开数据文件");
    else if (says({"i/o error"}))
        text = QStringLiteral("读写数据文件时磁盘出错");
    else if (says({"no such table", "no such column"}))
        text = QStringLiteral("数据文件缺少本程序需要的表或字段");
    else if (says({"constraint"}))
        text = QStringLiteral("要写入的数据与数据文件中已有的记录冲突");
    else
        text = QStringLiteral("读写数据文件时出错");
    return DbError(text.toStdString());
}

QSqlQuery prepared(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw dbError(q.lastError());
    return q;
}

void bindAndRun(QSqlQuery &q, qint64 &counter, const QVariantList &params)
{
    ++counter;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        throw dbError(q.lastError());
}

QSqlQuery run(QSqlDatabase &db, qint64 &counter, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = prepared(db, sql);
    bindAndRun(q, counter, params);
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

DbConnection::DbConnection(const QString &path, Mode mode, Journal journal) : path_(path), name_(nextConnectionName())
{
    const bool exists = QFileInfo(path).isFile();
    if (mode != Mode::CreateIfMissing && !exists)
        throw DbError(QStringLiteral("文件不存在：%1").arg(path).toStdString());
    if (exists)
        DiscardForeignJournal(path);
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // A URI keeps SQLite from silently creating a missing file.
    const QString modeArg = mode == Mode::ReadOnly       ? QStringLiteral("ro")
                            : mode == Mode::OpenExisting ? QStringLiteral("rw")
                                                         : QStringLiteral("rwc");
    // Even read-only, SQLite makes a -wal and -shm beside a file in WAL mode and leaves them. With
    // no -wal there, the file alone holds every committed change and is read as immutable.
    const bool immutable = mode == Mode::ReadOnly && !QFileInfo::exists(path + QStringLiteral("-wal"));
    db_.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=") + modeArg
                        + (immutable ? QStringLiteral("&immutable=1") : QString()));
    db_.setConnectOptions(mode == Mode::ReadOnly
                              ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                              : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db_.open()) {
        const DbError error = dbError(db_.lastError());
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw error;
    }
    try {
        // Either fails on a file that is not a database, which is what we want to know early.
        if (mode == Mode::ReadOnly || journal == Journal::Unchanged) {
            scalar(QStringLiteral("select count(*) from sqlite_master"));
        } else {
            scalar(QStringLiteral("pragma journal_mode=WAL"));
            // In WAL mode a commit is atomic and outlives a crash of the program without a sync of
            // its own (the log is synced at each checkpoint); only a power cut may take back the
            // last answers, never leave a broken file. A sync per answer cost more than the answer.
            execute(QStringLiteral("pragma synchronous=NORMAL"));
            // Room for the small rows and the indexes of a big bank, which the counts and flags walk.
            execute(QStringLiteral("pragma cache_size=-16000"));
        }
    } catch (...) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw;
    }
}

DbConnection::~DbConnection()
{
    prepared_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

int DbConnection::execute(const QString &sql, const QVariantList &params)
{
    return run(db_, statements_, sql, params).numRowsAffected();
}

int DbConnection::executePrepared(const QString &sql, const QVariantList &params)
{
    auto it = prepared_.find(sql);
    if (it == prepared_.end())
        it = prepared_.insert(sql, prepared(db_, sql));
    bindAndRun(*it, statements_, params);
    return it->numRowsAffected();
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

sqlite3 *DbConnection::engine()
{
    const QVariant handle = db_.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError("数据库驱动不是 SQLite");
    return *static_cast<sqlite3 *const *>(handle.constData());
}

template <typename Row>
void DbConnection::forEachRow(const QString &sql, Row row)
{
    ++statements_;
    sqlite3 *engine = this->engine();
    const auto fail = [engine] {
        return dbError(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(engine)), QSqlError::StatementError));
    };
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(engine, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    int status;
    while ((status = sqlite3_step(raw)) == SQLITE_ROW)
        row(raw);
    if (status != SQLITE_DONE)
        throw fail();
}

QList<qint64> DbConnection::integers(const QString &sql)
{
    QList<qint64> values;
    forEachRow(sql, [&values](sqlite3_stmt *row) { values << sqlite3_column_int64(row, 0); });
    return values;
}

QList<std::pair<qint64, qint64>> DbConnection::integerPairs(const QString &sql)
{
    QList<std::pair<qint64, qint64>> pairs;
    forEachRow(sql, [&pairs](sqlite3_stmt *row) {
        pairs.emplace_back(sqlite3_column_int64(row, 0), sqlite3_column_int64(row, 1));
    });
    return pairs;
}

DbConnection::KeyedTexts DbConnection::keyedTexts(const QString &sql)
{
    KeyedTexts result;
    forEachRow(sql, [&result](sqlite3_stmt *row) {
        result.keys << sqlite3_column_int64(row, 0);
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(row, 1));
        result.texts << (text ? QString::fromUtf16(text, sqlite3_column_bytes16(row, 1) / 2) : QString());
    });
    return result;
}

QVariant DbConnection::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(db_, statements_, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

bool DbConnection::hasTable(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type in ('table','view') and name=? collate nocase"),
                  {table}).toInt() > 0;
}

bool DbConnection::isView(const QString &name)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='view' and name=? collate nocase"),
                  {name}).toInt() > 0;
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
        throw dbError(db_.lastError());
}

void DbConnection::commit()
{
    if (!db_.commit())
        throw dbError(db_.lastError());
}

void DbConnection::rollback()
{
    db_.rollback();
}

} // namespace tiku
