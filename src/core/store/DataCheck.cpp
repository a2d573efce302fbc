#include "store/DataCheck.h"

#include "platform/Database.h"
#include "errors/FailureWords.h"
#include "store/DataFiles.h"
#include "store/ForeignWal.h"
#include "store/Schema.h"
#include "store/SettingsRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tiku {

namespace {

using Tables = QList<QPair<QString, QStringList>>;

// What is wrong with one data file: its content (rebuilding it helps) or that it cannot be
// written (rebuilding does not help).
struct FileProblem {
    QString text;
    bool broken = false;
};

// "" when every table holds every named column.
QString missingPart(DbConnection &db, const Tables &tables)
{
    for (const auto &[table, columns] : tables) {
        if (!db.hasTable(table))
            return QStringLiteral("缺少数据表 %1").arg(table);
        const QStringList present = db.columns(table);
        for (const QString &c : columns)
            if (!present.contains(c, Qt::CaseInsensitive))
                return QStringLiteral("数据表 %1 缺少字段 %2").arg(table, c);
    }
    return {};
}

// Root may write to any file, but a file without any write permission was made read-only on
// purpose, and is treated so for everyone.
bool writable(const QFileInfo &file)
{
    return file.isWritable() && (file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Moving the log aside, never deleting it: it may hold the last answers of the file it was written for.
QString foreignWalAdvice(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QStringList logs;
    for (const char *suffix : {"-wal", "-shm"})
        if (QFileInfo::exists(path + QLatin1String(suffix)))
            logs << shown + QLatin1String(suffix);
    const QString keep = QDir::toNativeSeparators(QDir::home().filePath(QStringLiteral("tiku-旧日志")));
    return QStringLiteral("数据文件 %1 旁边的日志文件 %1-wal 不是为这个文件写的：数据文件是在日志之后换上的"
                          "（例如还原了备份，或从别处复制了题库）。若并入这份日志，现在的文件会带回不属于它的记录，"
                          "甚至损坏，所以本程序没有打开它，也没有改动任何文件。\n"
                          "请把日志文件移到别处保存（不要删除，其中可能有最近的答题记录），然后再启动本程序，"
                          "它将按现在的数据文件继续：\nmkdir -p %2 && mv %3 %2/")
        .arg(shown, keep, logs.join(QLatin1Char(' ')));
}

// Nothing here writes to the file: it is opened read-only, and only once it is known to be
// writable, so that SQLite leaves no journal files beside one it cannot write.
FileProblem checkFile(const QString &path, const Tables &tables)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile())
        return {QStringLiteral("找不到数据文件 %1。").arg(shown), true};
    if (info.size() == 0)
        return {QStringLiteral("无法读取数据文件 %1（文件是空的）。").arg(shown), true};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("无法读取数据文件 %1（%2），请检查它的读写权限。").arg(shown, file.errorString()),
                false};
    if (!file.read(16).startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return {QStringLiteral("无法读取数据文件 %1（不是 SQLite 数据库文件）。").arg(shown), true};
    file.close();
    if (HasForeignWal(path))
        return {foreignWalAdvice(path), false};
    if (!writable(info))
        return {QStringLiteral("数据文件 %1 是只读的，而本程序要在其中记下答题情况和成绩。"
                               "请去掉它的只读属性（例如 chmod u+w %1），然后再启动本程序。")
                    .arg(shown),
                false};
    try {
        DbConnection db(path, DbConnection::Mode::ReadOnly);
        if (QString missing = missingPart(db, tables); !missing.isEmpty())
            return {QStringLiteral("数据文件 %1 不完整：%2。").arg(shown, missing), true};
        if (tables.first().first == schema::kSettingsTable
            && db.scalar(schema::kCountPrefix + schema::kSettingsTable).toInt() == 0)
            return {QStringLiteral("数据文件 %1 中没有设置记录。").arg(shown), true};
    } catch (const DbError &e) {
        // Only a file that is itself damaged calls for a rebuild; a busy or failing disk does not.
        const FailureKind kind = e.failure().kind;
        return {QStringLiteral("无法读取数据文件 %1（%2）。").arg(shown, FailureWords(e.failure())),
                kind == FailureKind::Damaged || kind == FailureKind::Incomplete || kind == FailureKind::Other};
    }
    return {};
}

// The command that writes the data files anew, keeping score.dat. A damaged file is first moved
// aside, never overwritten: it may still hold answers or scores someone can recover.
QString rebuildAdvice(const QString &toolDir, const QString &dataDir, const QStringList &damaged)
{
    const QString command = QDir::toNativeSeparators(QDir(toolDir).filePath(QStringLiteral("tiku-bank")))
                            + QStringLiteral(" build bank ") + QDir::toNativeSeparators(dataDir)
                            + QStringLiteral(" --keep-scores");
    QStringList steps;
    for (const QString &file : damaged)
        steps << QStringLiteral("mv %1 %1.damaged").arg(QDir::toNativeSeparators(file));
    if (steps.isEmpty())
        return QStringLiteral(
                   "请在程序源码目录运行下面的命令重新生成题库数据（已有的成绩记录保留不动），然后再启动本程序：\n%1")
            .arg(command);
    return QStringLiteral(
               "请先把损坏的文件改名留存（不要删除），再在程序源码目录运行下面的命令重新生成题库数据"
               "（已有的成绩记录保留不动；score.dat 损坏时换成新的空白成绩记录），然后再启动本程序：\n%1\n%2")
        .arg(steps.join(QLatin1Char('\n')), command);
}

} // namespace

QString DataFilesProblem(const QString &dataParent, const QString &bankTable, const QString &toolDir)
{
    const QString dataDir = datafiles::dataDir(dataParent);
    // SQLite keeps its journal files beside the data files.
    if (const QFileInfo dir(dataDir); dir.isDir() && !writable(dir))
        return QStringLiteral(
                   "数据目录 %1 是只读的，本程序无法在其中记下答题情况和成绩。请给它写权限，然后再启动本程序。")
            .arg(QDir::toNativeSeparators(dataDir));
    const QString scorePath = datafiles::scores(dataParent);
    const FileProblem score = checkFile(
        scorePath, {{schema::kSettingsTable, schema::settingsColumns()}, {schema::kScoreTable, schema::kScoreColumns}});
    const FileProblem bank = checkFile(datafiles::bank(dataParent), {{bankTable, schema::kQuestionColumns},
                                                                     {schema::kChapterTable, schema::kChapterColumns}});
    QStringList problems;
    for (const FileProblem &p : {score, bank})
        if (!p.text.isEmpty())
            problems << p.text;
    if (problems.isEmpty())
        return {};
    if (score.broken || bank.broken) {
        QStringList damaged;
        if (score.broken && QFileInfo::exists(scorePath))
            damaged << scorePath;
        if (bank.broken && QFileInfo::exists(datafiles::bank(dataParent)))
            damaged << datafiles::bank(dataParent);
        problems << QString() << rebuildAdvice(toolDir, dataDir, damaged);
    }
    return problems.join(QLatin1Char('\n'));
}

QString ExamSettingsNotice(const QString &dataParent)
{
    const QString path = datafiles::scores(dataParent);
    QStringList replaced;
    DbConnection db(path, DbConnection::Mode::ReadOnly);
    ReadSettingsRecord(db, &replaced);
    if (replaced.isEmpty())
        return {};
    return QStringLiteral("数据文件 %1 的设置记录中有超出范围的考试设置，本程序改用默认值：\n%2\n"
                          "请在「全真模拟」的「更改设置」中重新设置并保存。")
        .arg(QDir::toNativeSeparators(path), replaced.join(QLatin1Char('\n')));
}

} // namespace tiku
