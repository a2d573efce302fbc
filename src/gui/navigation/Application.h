#pragma once
// The whole program on one program folder: owns the session state and starts the first screen.
// Tests start it in-process on a fixture folder the same way main() does.

#include "navigation/Navigator.h"
#include "session/SessionState.h"

namespace tiku {

class Application {
public:
    // `programDir` is the executable's folder; start() decides which folder holds data/.
    explicit Application(const QString &programDir);
    ~Application();

    // Chooses the data folder (ChooseDataLocation), checks the data files and shows the splash.
    // On a data problem tells the user and returns false.
    bool start();

    SessionState &state() { return state_; }
    Navigator &navigator() { return navigator_; }

private:
    QString programDir_;
    SessionState state_;
    Navigator navigator_;
};

// Installs the Chinese texts of Qt's own dialogs and the font substitutes; once per process.
void InstallChineseLocale();

} // namespace tiku
