#include "navigation/SingleInstance.h"

#include "store/DataFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace tiku {

namespace {

constexpr int kAnswerWaitMs = 5000;

} // namespace

QString SingleInstanceName(const QString &dataFolder)
{
    const QFileInfo data(datafiles::dataDir(dataFolder));
    const QString path = data.exists() ? data.canonicalFilePath() : data.absoluteFilePath();
    return QStringLiteral("tiku-")
           + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance(const QString &dataFolder)
    : name_(SingleInstanceName(dataFolder)), lock_(QDir(QDir::tempPath()).filePath(name_ + QStringLiteral(".lock")))
{
    // Held for as long as the program runs: only a dead holder makes a lock stale, never its age.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    delete server_;
}

bool SingleInstance::claim()
{
    if (!lock_.tryLock(0))
        return false;
    server_ = new QLocalServer;
    // A socket file left by a holder that died would keep listen() from working.
    QLocalServer::removeServer(name_);
    server_->listen(name_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *asking = server_->nextPendingConnection()) {
            asking->write("1");
            asking->flush();
            asking->disconnectFromServer();
            connect(asking, &QLocalSocket::disconnected, asking, &QObject::deleteLater);
            emit forwardRequested();
        }
    });
    return true;
}

bool SingleInstance::askHolderForward()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    return socket.waitForConnected(kAnswerWaitMs) && socket.waitForReadyRead(kAnswerWaitMs);
}

} // namespace tiku
