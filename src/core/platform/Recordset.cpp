#include "platform/Recordset.h"

#include <QStringList>

namespace tiku {

Recordset::Recordset(DbConnection &conn, const QString &table, const QString &tail)
    : conn_(conn), table_(table), tail_(tail)
{
    columns_ = conn_.columns(table_);
    if (columns_.isEmpty())
        throw DbError(QStringLiteral("找不到数据表：%1").arg(table_).toStdString());
    const QStringList blobs = conn_.blobColumns(table_);
    QStringList readNow;
    for (int i = 0; i < columns_.size(); ++i) {
        indexByName_.insert(columns_[i].toLower(), i);
        const bool blob = blobs.contains(columns_[i]);
        isBlob_ << blob;
        readNow << (blob ? QStringLiteral("null") : QLatin1Char('"') + columns_[i] + QLatin1Char('"'));
    }
    rowSql_ = QStringLiteral("select ") + readNow.join(QLatin1Char(',')) + QStringLiteral(" from ") + table_
              + QStringLiteral(" where rowid=?");
    const QueryResult keys = conn_.query(QStringLiteral("select rowid from ") + table_ + tail_);
    keys_.reserve(keys.rows.size());
    for (const QVariantList &row : keys.rows)
        keys_.push_back(row.at(0).toLongLong());
    position_ = keys_.empty() ? 0 : 1;
}

Recordset::~Recordset()
{
    // Closing a recordset saves a pending change, as moving away does; a failure
    // here has nowhere to go, so it is dropped rather than thrown from a destructor.
    try {
        update();
    } catch (const DbError &) {
    }
}

QString Recordset::sourceSql() const
{
    return QStringLiteral("select * from ") + table_ + tail_;
}

int Recordset::absolutePosition() const
{
    return bof() || eof() ? 0 : position_;
}

void Recordset::moveTo(int position)
{
    leaveRow();
    position_ = std::clamp(position, 0, recordCount() + 1);
}

void Recordset::moveFirst() { moveTo(keys_.empty() ? 0 : 1); }
void Recordset::moveLast() { moveTo(recordCount()); }
void Recordset::moveNext() { moveTo(position_ + 1); }
void Recordset::movePrevious() { moveTo(position_ - 1); }
void Recordset::move(int offset) { moveTo(position_ + offset); }

int Recordset::indexOf(const QString &name) const
{
    const int index = indexByName_.value(name.toLower(), -1);
    if (index < 0)
        throw DbError(QStringLiteral("数据表 %1 没有字段 %2").arg(table_, name).toStdString());
    return index;
}

QVariant Recordset::field(const QString &name)
{
    const int index = indexOf(name);
    return field(index);
}

QVariant Recordset::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("字段序号越界：%1").arg(index).toStdString());
    if (bof() || eof())
        return {};
    if (auto it = pending_.find(index); it != pending_.end())
        return *it;
    loadRow();
    if (!rowExists_)
        return {};
    std::optional<QVariant> &value = values_[index];
    if (!value)
        value = conn_.scalar(QStringLiteral("select \"%1\" from %2 where rowid=?").arg(columns_[index], table_),
                             {keys_[position_ - 1]});
    return *value;
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    const int index = indexOf(name);
    if (bof() || eof())
        throw DbError("没有当前记录");
    pending_.insert(index, value);
}

void Recordset::update()
{
    if (pending_.isEmpty() || bof() || eof())
        return;
    QStringList sets;
    QVariantList params;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        sets << QLatin1Char('"') + columns_[it.key()] + QStringLiteral("\"=?");
        params << it.value();
    }
    params << keys_[position_ - 1];
    conn_.execute(QStringLiteral("update ") + table_ + QStringLiteral(" set ") + sets.join(QLatin1Char(','))
                      + QStringLiteral(" where rowid=?"),
                  params);
    loadRow();
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
        values_[it.key()] = it.value();
    pending_.clear();
}

qint64 Recordset::fieldSize(const QString &name)
{
    const int index = indexOf(name);
    if (bof() || eof())
        return -1;
    const QVariant size = conn_.scalar(QStringLiteral("select length(\"%1\") from %2 where rowid=?").arg(columns_[index], table_),
                                       {keys_[position_ - 1]});
    return size.isNull() ? -1 : size.toLongLong();
}

QByteArray Recordset::fieldPiece(const QString &name, qint64 offset, int length)
{
    // Each substr() would read the blob from its start again, so copying a picture piece by piece
    // took time growing with the square of its size; it is read once with the row and sliced.
    return field(name).toByteArray().mid(offset, length);
}

QVariantList Recordset::columnValues(const QString &name)
{
    const int index = indexOf(name);
    // The key query with the column beside each key: same rows, same order, unless the
    // table changed since the keys were read; then each key finds its own row.
    const QueryResult result = conn_.query(QStringLiteral("select rowid, \"%1\" from ").arg(columns_[index]) + table_ + tail_);
    QVariantList values;
    values.reserve(qsizetype(keys_.size()));
    bool aligned = result.rows.size() == qsizetype(keys_.size());
    for (qsizetype i = 0; aligned && i < result.rows.size(); ++i) {
        aligned = result.rows[i][0].toLongLong() == keys_[size_t(i)];
        values << result.rows[i][1];
    }
    if (aligned)
        return values;
    QHash<qint64, QVariant> byKey;
    byKey.reserve(result.rows.size());
    for (const QVariantList &row : result.rows)
        byKey.insert(row[0].toLongLong(), row[1]);
    values.clear();
    for (qint64 key : keys_)
        values << byKey.value(key);
    return values;
}

void Recordset::leaveRow()
{
    update();
    loaded_ = false;
    values_.clear();
}

void Recordset::loadRow()
{
    if (loaded_)
        return;
    const QueryResult row = conn_.query(rowSql_, {keys_[position_ - 1]});
    rowExists_ = !row.rows.isEmpty();
    values_.assign(columns_.size(), std::nullopt);
    if (rowExists_)
        for (int i = 0; i < columns_.size(); ++i)
            if (!isBlob_[i])
                values_[i] = row.rows.first().at(i);
    loaded_ = true;
}

} // namespace tiku
