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

// What kind of failure SQLite reports, from its result code (the driver hands it over as text)
// and, for the few codes that cover several kinds, its message.
DbError dbError(const QSqlError &error)
{
    const QString raw = error.text();
    const QString lower = raw.toLower();
    const auto says = [&lower](std::initializer_list<const char *> parts) {
        return std::any_of(parts.begin(), parts.end(),
                           [&lower](const char *p) { return lower.contains(QLatin1String(p)); });
    };
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    FailureKind kind = FailureKind::Other;
    if ((numeric && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB))
        || says({"not a database", "malformed", "corrupt"}))
        kind = FailureKind::Damaged;
    else if ((numeric && (code == SQLITE_BUSY || code == SQLITE_LOCKED)) || says({"locked", "busy"}))
        kind = FailureKind::Busy;
    else if ((numeric && code == SQLITE_READONLY) || says({"readonly", "read-only", "read only"}))
        kind = FailureKind::ReadOnly;
    else if ((numeric && code == SQLITE_FULL) || says({"disk is full"}))
        kind = FailureKind::DiskFull;
    else if ((numeric && code == SQLITE_CANTOPEN) || says({"unable to open", "cannot open", "can't open"}))
        kind = FailureKind::CannotOpen;
    else if ((numeric && code == SQLITE_IOERR) || says({"i/o error"}))
        kind = FailureKind::DiskError;
    else if (says({"no such table", "no such column"}))
        kind = FailureKind::Incomplete;
    else if ((numeric && code == SQLITE_CONSTRAINT) || says({"constraint"}))
        kind = FailureKind::Conflict;
    return DbError(Failure{kind, {}, raw});
}

// The failure SQLite reports for the statement that failed last on `engine`.
DbError engineError(sqlite3 *engine)
{
    return dbError(QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(engine)), QSqlError::StatementError,
                             QString::number(sqlite3_extended_errcode(engine))));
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

QueryResult allRows(QSqlQuery &q)
{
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
            throw DbError(Failure{FailureKind::ReadOnly, journal, QStringLiteral("cannot remove the stale journal")});
    }
}

DbConnection::DbConnection(const QString &path, Mode mode, Journal journal) : path_(path), name_(nextConnectionName())
{
    const bool exists = QFileInfo(path).isFile();
    if (mode != Mode::CreateIfMissing && !exists)
        throw DbError(Failure{FailureKind::Missing, path, QStringLiteral("no such file")});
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

QSqlQuery &DbConnection::kept(const QString &sql)
{
    auto it = prepared_.find(sql);
    if (it == prepared_.end())
        it = prepared_.insert(sql, prepared(db_, sql));
    return *it;
}

int DbConnection::executePrepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = kept(sql);
    bindAndRun(q, statements_, params);
    return q.numRowsAffected();
}

QueryResult DbConnection::query(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = run(db_, statements_, sql, params);
    return allRows(q);
}

QueryResult DbConnection::queryPrepared(const QString &sql, const QVariantList &params)
{
    QSqlQuery &q = kept(sql);
    bindAndRun(q, statements_, params);
    QueryResult result = allRows(q);
    // A kept statement left unfinished would hold its read open and stop checkpoints.
    q.finish();
    return result;
}

sqlite3 *DbConnection::engine()
{
    const QVariant handle = db_.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(Failure{FailureKind::Other, {}, QStringLiteral("the database driver is not SQLite")});
    return *static_cast<sqlite3 *const *>(handle.constData());
}

template <typename Row> void DbConnection::forEachRow(const QString &sql, Row row)
{
    ++statements_;
    sqlite3 *engine = this->engine();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(engine, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw engineError(engine);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    int status;
    while ((status = sqlite3_step(raw)) == SQLITE_ROW)
        row(raw);
    if (status != SQLITE_DONE)
        throw engineError(engine);
}

void DbConnection::executeRows(const QString &sql, std::span<const qint64> integers, int integersPerRow,
                               std::span<const double> reals, int realsPerRow)
{
    ++statements_;
    sqlite3 *engine = this->engine();
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(engine, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        throw engineError(engine);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> statement(raw, sqlite3_finalize);
    const std::size_t rows = integersPerRow > 0 ? integers.size() / integersPerRow : reals.size() / realsPerRow;
    for (std::size_t r = 0; r < rows; ++r) {
        for (int i = 0; i < integersPerRow; ++i)
            sqlite3_bind_int64(raw, i + 1, integers[r * integersPerRow + i]);
        for (int i = 0; i < realsPerRow; ++i)
            sqlite3_bind_double(raw, integersPerRow + i + 1, reals[r * realsPerRow + i]);
        if (sqlite3_step(raw) != SQLITE_DONE)
            throw engineError(engine);
        sqlite3_reset(raw);
    }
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

void DbConnection::numberRows(const QString &sql, int integersPerRow, std::vector<qint64> &integers, int realsPerRow,
                              std::vector<double> &reals)
{
    forEachRow(sql, [&](sqlite3_stmt *row) {
        for (int i = 0; i < integersPerRow; ++i)
            integers.push_back(sqlite3_column_int64(row, i));
        for (int i = 0; i < realsPerRow; ++i)
            reals.push_back(sqlite3_column_double(row, integersPerRow + i));
    });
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
    return scalar(QStringLiteral(
                      "select count(*) from sqlite_master where type in ('table','view') and name=? collate nocase"),
                  {table})
               .toInt()
           > 0;
}

bool DbConnection::isView(const QString &name)
{
    return scalar(QStringLiteral("select count(*) from sqlite_master where type='view' and name=? collate nocase"),
                  {name})
               .toInt()
           > 0;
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
    const auto result =
        query(QStringLiteral("select name from pragma_table_info(?) where upper(type)='BLOB'"), {table});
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
