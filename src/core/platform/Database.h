#pragma once
// A connection to one SQLite file, the engine adapter under the store.

#include "errors/Failure.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <span>
#include <type_traits>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;

namespace tiku {

// Every engine failure surfaces as a DbError carrying what failed (see errors/Failure.h);
// what() is the engine's own text.
class DbError : public std::runtime_error {
public:
    explicit DbError(Failure failure) : std::runtime_error(failure.detail.toStdString()), failure_(std::move(failure))
    {
    }
    const Failure &failure() const { return failure_; }

private:
    Failure failure_;
};

struct QueryResult {
    QStringList columns;
    QList<QVariantList> rows;
};

class DbConnection {
public:
    // ReadOnly writes nothing, not even journal files; it is for checking a file before use.
    enum class Mode { OpenExisting, CreateIfMissing, ReadOnly };
    // The program works in WAL mode; the bank tool leaves the journal mode as SQLite finds it
    // (a new file is in rollback mode), see DiscardForeignJournal().
    enum class Journal { Wal, Unchanged };

    // Opens `path`; an absent file is an error unless `mode` allows creating it.
    DbConnection(const QString &path, Mode mode = Mode::OpenExisting, Journal journal = Journal::Wal);
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    const QString &path() const { return path_; }
    QSqlDatabase &database() { return db_; }
    // SQLite under the driver, for statements over many rows: the driver wraps each value in a QVariant.
    sqlite3 *engine();

    // Runs one statement with positional (?) parameters; returns the rows affected.
    int execute(const QString &sql, const QVariantList &params = {});
    // The same for a statement run very often (an answer saved): prepared on its first run and kept
    // for the connection's life.
    int executePrepared(const QString &sql, const QVariantList &params = {});
    // Runs `sql` once per row through SQLite's own interface, prepared once: a row's parameters are its
    // `integersPerRow` integers, then its `realsPerRow` reals. For writing many rows at once.
    void executeRows(const QString &sql, std::span<const qint64> integers, int integersPerRow,
                     std::span<const double> reals, int realsPerRow);
    // Runs a query and returns every row.
    QueryResult query(const QString &sql, const QVariantList &params = {});
    // The same for a query run very often (a question's row read as the user moves on): prepared on
    // its first run and kept for the connection's life.
    QueryResult queryPrepared(const QString &sql, const QVariantList &params = {});
    // Runs a query and returns column 0 of every row as integers: many keys at once, without a list per row.
    QList<qint64> integers(const QString &sql);
    // Runs a query and returns columns 0 and 1 of every row as integers.
    QList<std::pair<qint64, qint64>> integerPairs(const QString &sql);
    // Runs a query and appends each row's first `integersPerRow` columns to `integers` and its next
    // `realsPerRow` columns to `reals` (Null as 0): many rows of numbers at once.
    void numberRows(const QString &sql, int integersPerRow, std::vector<qint64> &integers, int realsPerRow,
                    std::vector<double> &reals);
    // Runs a query and returns column 0 of every row as integers and column 1 as texts.
    struct KeyedTexts {
        QList<qint64> keys;
        QStringList texts;
    };
    KeyedTexts keyedTexts(const QString &sql);
    // Runs a query and returns column 0 of its first row (Null when there is none).
    QVariant scalar(const QString &sql, const QVariantList &params = {});

    // A table or a view of that name.
    bool hasTable(const QString &table);
    bool isView(const QString &name);
    // Column names of `table` in table order.
    QStringList columns(const QString &table);
    // Names of the columns declared as binary (read only when asked for).
    QStringList blobColumns(const QString &table);

    void transaction();
    void commit();
    void rollback();
    // Runs `steps` in one transaction: committed when they return, rolled back when they throw.
    // Returns what `steps` returns.
    template <typename Steps> decltype(auto) inTransaction(Steps steps);

    // Statements run through this connection so far (tests count reads with it).
    qint64 statementCount() const { return statements_; }

private:
    // The statement of `sql` prepared once for the connection's life.
    QSqlQuery &kept(const QString &sql);

    QString path_;
    QString name_;
    QSqlDatabase db_;
    qint64 statements_ = 0;
    QHash<QString, QSqlQuery> prepared_;
    // Runs `sql` through SQLite's own interface and hands each row to `row`: a session's keys and
    // answers are tens of thousands of values, which the driver would wrap in a QVariant each.
    template <typename Row> void forEachRow(const QString &sql, Row row);
};

template <typename Steps> decltype(auto) DbConnection::inTransaction(Steps steps)
{
    transaction();
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Steps>>) {
            steps();
            commit();
        } else {
            auto result = steps();
            commit();
            return result;
        }
    } catch (...) {
        rollback();
        throw;
    }
}

// Removes a -wal and -shm beside `path` that cannot belong to it, before SQLite opens the file
// (SQLite would replay such a journal onto the file). Throws DbError when one cannot be removed.
void DiscardForeignJournal(const QString &path);

} // namespace tiku
