#pragma once
// A keyset recordset: the ordered row keys are read when it opens, a row's columns
// when it becomes current, and binary columns only when asked for. So a session of
// tens of thousands of questions opens quickly and a picture is read only when shown.

#include "platform/Database.h"

#include <QHash>
#include <QMap>
#include <optional>
#include <vector>

namespace tiku {

class Recordset {
public:
    // Opens the rows of "select * from `table``tail`", where `tail` holds the
    // where and order by clauses (e.g. " where havesel=1  order by tx,id ").
    // A table's rows are known by their rowid, a view's by its first column.
    Recordset(DbConnection &conn, const QString &table, const QString &tail);
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    QString sourceSql() const;
    int recordCount() const { return static_cast<int>(keys_.size()); }
    // 1-based position of the current row; 0 when before the first or after the last row.
    int absolutePosition() const;
    // An empty recordset is at both ends at once.
    bool bof() const { return position_ < 1 || keys_.empty(); }
    bool eof() const { return position_ > recordCount() || keys_.empty(); }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Moves by `offset` rows from the current one, stopping just outside either end.
    void move(int offset);
    // Moves to the 1-based `position`.
    void moveTo(int position);

    int fieldCount() const { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const { return columns_.at(index); }
    // Column values of the current row, by name (any case) or position. Null off the rows.
    QVariant field(const QString &name);
    QVariant field(int index);
    // Changes a column of the current row; the change is saved by update() or by moving away.
    void setField(const QString &name, const QVariant &value);
    void update();
    // Drops the changes not yet saved (after a failed update, so that moving away does not retry them).
    void cancelUpdate() { pending_.clear(); }
    // Size in bytes of a binary column of the current row; -1 when it is Null.
    qint64 fieldSize(const QString &name);
    // `length` bytes of a binary column of the current row from `offset`; the column is read once per row.
    QByteArray fieldPiece(const QString &name, qint64 offset, int length);
    // One column of every row as texts, in row order, read in one pass (for filling a whole session at once).
    QStringList columnTexts(const QString &name);

private:
    // Position of a column by name in any case; a missing column is a DbError.
    int indexOf(const QString &name) const;
    void leaveRow();
    void loadRow();

    DbConnection &conn_;
    QString table_;
    QString tail_;
    QString key_;
    std::vector<qint64> keys_;
    QStringList columns_;
    QHash<QString, int> indexByName_;
    QList<bool> isBlob_;
    QString rowSql_;
    int position_ = 0;
    bool loaded_ = false;
    bool rowExists_ = false;
    std::vector<std::optional<QVariant>> values_;
    // Of the binary columns, read with the row (-1 for Null).
    std::vector<std::optional<qint64>> sizes_;
    QMap<int, QVariant> pending_;
};

} // namespace tiku
