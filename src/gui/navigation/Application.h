#pragma once
// The whole program on one program folder: owns the session state and starts the first screen.
// Tests start it in-process on a fixture folder the same way main() does.

#include "navigation/Navigator.h"
#include "session/SessionState.h"

#include <memory>

namespace tiku {

class SingleInstance;

class Application {
public:
    // `programDir` is the executable's folder; start() decides which folder holds data/.
    explicit Application(const QString &programDir);
    ~Application();

    // Chooses the data folder (ChooseDataLocation), makes sure no other copy runs on it, checks
    // the data files and shows the splash. On a data problem tells the user and returns false;
    // when another copy holds the folder, brings that one forward and returns false.
    bool start();
    // start() left the folder to the copy already running on it.
    bool handedOver() const { return handedOver_; }

    SessionState &state() { return state_; }
    Navigator &navigator() { return navigator_; }

private:
    // True when this copy may work on the chosen data folder.
    bool holdDataFolder(const QString &title);

    QString programDir_;
    SessionState state_;
    Navigator navigator_;
    std::unique_ptr<SingleInstance> single_;
    bool handedOver_ = false;
};

// Installs the Chinese texts of Qt's own dialogs and the font substitutes; once per process.
void InstallChineseLocale();

} // namespace tiku
