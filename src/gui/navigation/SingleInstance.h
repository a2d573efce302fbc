#pragma once
// One running copy per data folder, so that two copies never write the same bank and score file
// over each other's answers. The first copy holds a lock file named after the folder's canonical
// path and listens on a local socket of that name; a later copy asks it to come forward and ends.
// A lock left by a copy that died is taken over (QLockFile sees that its process is gone).

#include <QLockFile>
#include <QObject>

class QLocalServer;

namespace tiku {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `dataFolder` is the folder holding data/ (SessionState::ProgramDir).
    explicit SingleInstance(const QString &dataFolder);
    ~SingleInstance() override;

    // True when no other copy runs on the folder: this one then holds it until destroyed.
    bool claim();
    // Asks the copy that holds the folder to bring its window forward; false when it did not answer.
    bool askHolderForward();

    QString lockPath() const { return lock_.fileName(); }

signals:
    // Another copy asked this one, the holder, to come forward.
    void forwardRequested();

private:
    QString name_;
    QLockFile lock_;
    QLocalServer *server_ = nullptr;
};

// The lock file and socket name of a data folder.
QString SingleInstanceName(const QString &dataFolder);

} // namespace tiku
