#include "bank/DataFolder.h"

#include "bank/BankDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace tiku::bank {

DataFolder::DataFolder(const QString &path)
{
    for (QString p = QDir(path).absolutePath(); !QFileInfo::exists(p); p = QFileInfo(p).path())
        created_ << p;
    if (!QDir().mkpath(path)) {
        removeCreated();
        throw BuildError(QStringLiteral("无法创建目录 %1").arg(path).toStdString());
    }
}

DataFolder::~DataFolder()
{
    if (!kept_)
        removeCreated();
}

// Deepest first; rmdir leaves a folder that is not empty.
void DataFolder::removeCreated()
{
    for (const QString &p : created_)
        QDir().rmdir(p);
}

} // namespace tiku::bank
