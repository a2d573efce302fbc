#include "session/DataLocation.h"

#include "platform/Database.h"
#include "errors/FailureWords.h"
#include "store/BankHistory.h"
#include "store/DataFiles.h"
#include "store/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

namespace tiku {

namespace {

// Names, in the user's data/, of the fingerprint of the installed bank the user's copy came from.
const QString kInstalledBankStamp = QStringLiteral("installed-bank.sha1");

class CopyFailed {
public:
    explicit CopyFailed(QString why) : why(std::move(why)) {}
    QString why;
};

bool isWritableDataDir(const QString &dir)
{
    const QFileInfo info(dir);
    if (!info.isDir() || !info.isWritable())
        return false;
    for (const QString &file : {schema::kBankFile, schema::kScoreFile})
        if (const QFileInfo f(QDir(dir).filePath(file)); f.exists() && !f.isWritable())
            return false;
    return true;
}

QByteArray fingerprint(const QString &path)
{
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return {};
    return hash.result().toHex();
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void removeDatabaseFiles(const QString &path)
{
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

void moveOver(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
    if (ec)
        throw CopyFailed(QStringLiteral("无法写入 %1：%2").arg(shown(to), QString::fromStdString(ec.message())));
}

// Copies `from` to `temporary`, owned and writable by the user whatever the installed file's mode.
void copyTo(const QString &from, const QString &temporary)
{
    removeDatabaseFiles(temporary);
    QFile source(from);
    if (!source.copy(temporary))
        throw CopyFailed(
            QStringLiteral("无法把 %1 复制到 %2：%3").arg(shown(from), shown(temporary), source.errorString()));
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void installFile(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".copying");
    copyTo(from, temporary);
    moveOver(temporary, to);
}

// The user's bank becomes the installed one, with the user's answer history carried over by id.
void upgradeBank(const QString &installedBank, const QString &userBank)
{
    const QString temporary = userBank + QStringLiteral(".upgrading");
    copyTo(installedBank, temporary);
    try {
        DbConnection bank(temporary);
        CarryAnswerHistory(bank, userBank);
        // Everything into the file itself: only the file is moved over the old bank.
        bank.scalar(QStringLiteral("pragma wal_checkpoint(TRUNCATE)"));
    } catch (const DbError &e) {
        removeDatabaseFiles(temporary);
        throw CopyFailed(QStringLiteral("无法把新版题库 %1 与您的做题记录合并（%2）。您原来的题库和做题记录保持不变。")
                             .arg(shown(installedBank), FailureWords(e.failure())));
    }
    // The old bank's journal would be replayed onto the new file.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        QFile::remove(temporary + suffix);
        QFile::remove(userBank + suffix);
    }
    moveOver(temporary, userBank);
}

void writeStamp(const QString &path, const QByteArray &stamp)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(stamp) != stamp.size())
        throw CopyFailed(QStringLiteral("无法写入 %1：%2").arg(shown(path), f.errorString()));
}

// Fills the user's data/ from `installed`: the score history only when the user has none, the
// bank when the user has none or the installed one has changed since, the other files (sounds) then too.
void fillFromInstalled(const QString &installed, const QString &userData)
{
    if (!QDir().mkpath(userData))
        throw CopyFailed(QStringLiteral("无法创建文件夹 %1").arg(shown(userData)));
    const QDir from(installed), to(userData);
    const QString installedBank = from.filePath(schema::kBankFile);
    const QString userBank = to.filePath(schema::kBankFile);
    const QByteArray stamp = fingerprint(installedBank);
    QFile stampFile(to.filePath(kInstalledBankStamp));
    const bool bankIsNew = !QFileInfo::exists(userBank);
    const bool bankChanged =
        !bankIsNew && (!stampFile.open(QIODevice::ReadOnly) || stampFile.readAll().trimmed() != stamp);
    stampFile.close();

    const QString installedScores = from.filePath(schema::kScoreFile);
    const QString userScores = to.filePath(schema::kScoreFile);
    if (!QFileInfo::exists(userScores) && QFileInfo::exists(installedScores))
        installFile(installedScores, userScores);
    for (const QString &name : from.entryList(QDir::Files)) {
        if (name.startsWith(schema::kBankFile) || name.startsWith(schema::kScoreFile))
            continue;
        if (bankIsNew || bankChanged || !QFileInfo::exists(to.filePath(name)))
            installFile(from.filePath(name), to.filePath(name));
    }
    if (bankIsNew)
        installFile(installedBank, userBank);
    else if (bankChanged)
        upgradeBank(installedBank, userBank);
    if (bankIsNew || bankChanged)
        writeStamp(stampFile.fileName(), stamp);
}

} // namespace

QString InstalledDataDir(const QString &programDir)
{
    return QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/tiku/")) + QLatin1Char('/')
                           + schema::kDataFolder);
}

DataLocation ChooseDataLocation(const QString &programDir)
{
    return ChooseDataLocation(programDir, InstalledDataDir(programDir),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

DataLocation ChooseDataLocation(const QString &programDir, const QString &installedData, const QString &userFolder)
{
    const QString besideProgram = datafiles::dataDir(programDir);
    if (isWritableDataDir(besideProgram))
        return {programDir, {}};
    // A read-only data/ beside the program (a copy on a read-only medium) is the copy to start from.
    const QString source =
        QFileInfo::exists(QDir(besideProgram).filePath(schema::kBankFile)) ? besideProgram : installedData;
    const QString userData = datafiles::dataDir(userFolder);
    if (!QFileInfo::exists(QDir(source).filePath(schema::kBankFile))) {
        // Nothing to copy: the data check names whatever is missing.
        const bool userHasData = QFileInfo::exists(QDir(userData).filePath(schema::kBankFile));
        return {userHasData ? userFolder : programDir, {}};
    }
    try {
        fillFromInstalled(source, userData);
    } catch (const CopyFailed &e) {
        return {userFolder,
                QStringLiteral("无法在您的数据文件夹 %1 中准备题库数据。\n\n%2").arg(shown(userData), e.why)};
    }
    return {userFolder, {}};
}

} // namespace tiku
