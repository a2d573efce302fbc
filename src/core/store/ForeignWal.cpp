#include "store/ForeignWal.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

namespace tiku {

namespace {

constexpr qsizetype kWalHeader = 32;
constexpr qsizetype kFrameHeader = 24;
constexpr quint32 kWalMagic = 0x377f0682;

quint32 be32(const char *p)
{
    return qFromBigEndian<quint32>(p);
}

// SQLite's log checksum: two running sums over pairs of 32-bit words in the log's byte order.
struct Checksum {
    quint32 s0 = 0, s1 = 0;
    bool bigEndian = false;
    void add(const char *data, qsizetype size)
    {
        for (qsizetype i = 0; i + 8 <= size; i += 8) {
            const quint32 a = bigEndian ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
            const quint32 b =
                bigEndian ? qFromBigEndian<quint32>(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
            s0 += a + s1;
            s1 += b + s0;
        }
    }
    bool matches(const char *stored) const { return be32(stored) == s0 && be32(stored + 4) == s1; }
};

struct CommittedLog {
    QHash<quint32, qsizetype> pages; // page number → offset of its last committed image
    quint32 dbPages = 0;             // the file's size in pages after the last commit
};

// What SQLite would replay of the log: nothing when its header or first frame does not check.
CommittedLog committedPages(const QByteArray &log, quint32 pageSize)
{
    CommittedLog committed;
    QHash<quint32, qsizetype> pending;
    const char *h = log.constData();
    Checksum sum;
    sum.bigEndian = be32(h) & 1;
    sum.add(h, 24);
    if (!sum.matches(h + 24))
        return {};
    for (qsizetype at = kWalHeader; at + kFrameHeader + pageSize <= log.size(); at += kFrameHeader + pageSize) {
        const char *f = h + at;
        if (be32(f + 8) != be32(h + 16) || be32(f + 12) != be32(h + 20))
            break;
        sum.add(f, 8);
        sum.add(f + kFrameHeader, pageSize);
        if (!sum.matches(f + 16))
            break;
        pending.insert(be32(f), at + kFrameHeader);
        if (const quint32 dbPages = be32(f + 4); dbPages != 0) { // a commit frame
            committed.pages.insert(pending);
            committed.dbPages = dbPages;
            pending.clear();
        }
    }
    return committed;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

bool HasForeignWal(const QString &dbPath)
{
    const QString walPath = dbPath + QStringLiteral("-wal");
    const QFileInfo walInfo(walPath), dbInfo(dbPath);
    if (!walInfo.isFile() || walInfo.size() <= kWalHeader)
        return false;
    QFile db(dbPath);
    if (!db.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dbHeader = db.read(100);
    if (dbHeader.size() < 100 || dbHeader[18] != 2)
        return false; // not in WAL mode: see DiscardForeignJournal
    const QByteArray log = readAll(walPath);
    if (log.size() <= kWalHeader || (be32(log.constData()) & ~1u) != kWalMagic)
        return false;
    const quint32 pageSize = be32(log.constData() + 8);
    const quint16 dbPageField = qFromBigEndian<quint16>(dbHeader.constData() + 16);
    const quint32 dbPageSize = dbPageField == 1 ? 65536 : dbPageField;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false; // SQLite ignores such a log
    const CommittedLog committed = committedPages(log, pageSize);
    if (committed.pages.isEmpty())
        return false;
    if (pageSize != dbPageSize)
        return true;
    if (dbInfo.lastModified() <= walInfo.lastModified())
        return false;
    for (auto it = committed.pages.cbegin(); it != committed.pages.cend(); ++it) {
        if (it.key() > committed.dbPages)
            continue; // cut off the file by a later commit
        if (!db.seek(qint64(it.key() - 1) * pageSize))
            return true;
        const QByteArray page = db.read(pageSize);
        if (QByteArrayView(page) != QByteArrayView(log).sliced(it.value(), pageSize))
            return true;
    }
    return false;
}

} // namespace tiku
