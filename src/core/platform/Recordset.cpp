#include "platform/Recordset.h"

#include <QStringList>

namespace tiku {

Recordset::Recordset(DbConnection &conn, const QString &table, const QString &tail)
    : conn_(conn), table_(table), tail_(tail)
{
    columns_ = conn_.columns(table_);
    if (columns_.isEmpty())
        throw DbError(Failure{FailureKind::Incomplete, table_, QStringLiteral("no such table")});
    key_ = conn_.isView(table_) ? QLatin1Char('"') + columns_.first() + QLatin1Char('"') : QStringLiteral("rowid");
    const QStringList blobs = conn_.blobColumns(table_);
    QStringList readNow;
    for (int i = 0; i < columns_.size(); ++i) {
        indexByName_.insert(columns_[i].toLower(), i);
        const bool blob = blobs.contains(columns_[i]);
        isBlob_ << blob;
        const QString quoted = QLatin1Char('"') + columns_[i] + QLatin1Char('"');
        readNow << (blob ? QStringLiteral("length(") + quoted + QLatin1Char(')') : quoted);
    }
    rowSql_ = QStringLiteral("select ") + readNow.join(QLatin1Char(',')) + QStringLiteral(" from ") + table_
              + QStringLiteral(" where ") + key_ + QStringLiteral("=?");
    const QList<qint64> keys =
        conn_.integers(QStringLiteral("select ") + key_ + QStringLiteral(" from ") + table_ + tail_);
    keys_.assign(keys.begin(), keys.end());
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

void Recordset::moveFirst()
{
    moveTo(keys_.empty() ? 0 : 1);
}
void Recordset::moveLast()
{
    moveTo(recordCount());
}
void Recordset::moveNext()
{
    moveTo(position_ + 1);
}
void Recordset::movePrevious()
{
    moveTo(position_ - 1);
}
void Recordset::move(int offset)
{
    moveTo(position_ + offset);
}

int Recordset::indexOf(const QString &name) const
{
    const int index = indexByName_.value(name.toLower(), -1);
    if (index < 0)
        throw DbError(
            Failure{FailureKind::Incomplete, table_ + QLatin1Char('.') + name, QStringLiteral("no such column")});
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
        throw DbError(Failure{FailureKind::Other, {}, QStringLiteral("field index %1 out of range").arg(index)});
    if (bof() || eof())
        return {};
    if (auto it = pending_.find(index); it != pending_.end())
        return *it;
    loadRow();
    if (!rowExists_)
        return {};
    std::optional<QVariant> &value = values_[index];
    if (!value)
        value = conn_.scalar(QStringLiteral("select \"%1\" from %2 where %3=?").arg(columns_[index], table_, key_),
                             {keys_[position_ - 1]});
    return *value;
}

void Recordset::setField(const QString &name, const QVariant &value)
{
    const int index = indexOf(name);
    if (bof() || eof())
        throw DbError(Failure{FailureKind::Other, {}, QStringLiteral("no current record")});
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
    conn_.executePrepared(QStringLiteral("update ") + table_ + QStringLiteral(" set ") + sets.join(QLatin1Char(','))
                              + QStringLiteral(" where ") + key_ + QStringLiteral("=?"),
                          params);
    loadRow();
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        values_[it.key()] = it.value();
        sizes_[it.key()].reset();
    }
    pending_.clear();
}

qint64 Recordset::fieldSize(const QString &name)
{
    const int index = indexOf(name);
    if (bof() || eof())
        return -1;
    loadRow();
    if (!rowExists_)
        return -1;
    if (!sizes_[index]) { // written since the row was read
        const QVariant size =
            conn_.scalar(QStringLiteral("select length(\"%1\") from %2 where %3=?").arg(columns_[index], table_, key_),
                         {keys_[position_ - 1]});
        sizes_[index] = size.isNull() ? -1 : size.toLongLong();
    }
    return *sizes_[index];
}

QByteArray Recordset::fieldPiece(const QString &name, qint64 offset, int length)
{
    // Each substr() would read the blob from its start again, so copying a picture piece by piece
    // took time growing with the square of its size; it is read once with the row and sliced.
    return field(name).toByteArray().mid(offset, length);
}

QStringList Recordset::columnTexts(const QString &name)
{
    const int index = indexOf(name);
    // The key query with the column beside each key: same rows, same order, unless the
    // table changed since the keys were read; then each key finds its own row.
    DbConnection::KeyedTexts read =
        conn_.keyedTexts(QStringLiteral("select %1, \"%2\" from ").arg(key_, columns_[index]) + table_ + tail_);
    if (std::equal(read.keys.begin(), read.keys.end(), keys_.begin(), keys_.end()))
        return read.texts;
    QHash<qint64, QString> byKey;
    byKey.reserve(read.keys.size());
    for (qsizetype i = 0; i < read.keys.size(); ++i)
        byKey.insert(read.keys[i], read.texts[i]);
    QStringList texts;
    texts.reserve(qsizetype(keys_.size()));
    for (qint64 key : keys_)
        texts << byKey.value(key);
    return texts;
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
    const QueryResult row = conn_.queryPrepared(rowSql_, {keys_[position_ - 1]});
    rowExists_ = !row.rows.isEmpty();
    values_.assign(columns_.size(), std::nullopt);
    sizes_.assign(columns_.size(), std::nullopt);
    if (rowExists_)
        for (int i = 0; i < columns_.size(); ++i) {
            const QVariant &value = row.rows.first().at(i);
            if (!isBlob_[i])
                values_[i] = value;
            else
                sizes_[i] = value.isNull() ? -1 : value.toLongLong();
        }
    loaded_ = true;
}

} // namespace tiku
