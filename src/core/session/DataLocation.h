#pragma once
// Which folder holds the program's data/. A copied program folder (a portable install) keeps
// data/ beside the executable; an installed program cannot write there, so it keeps the user's
// own copy in the user's data folder, filled from the installed copy on first start and brought
// up to a newer installed bank without losing the user's history.

#include <QString>

namespace tiku {

struct DataLocation {
    QString folder;  // the folder holding data/ (and the temporary picture file): SessionState::ProgramDir
    QString problem; // "" when the program can start; else what to tell the user
};

// The installed copy of data/ for a program in PREFIX/bin: PREFIX/share/tiku/data.
QString InstalledDataDir(const QString &programDir);

// data/ beside the program when it exists and is writable; else the user's data folder
// (QStandardPaths::AppDataLocation), filled or upgraded from the read-only data/ beside the
// program or from the installed copy.
DataLocation ChooseDataLocation(const QString &programDir);
// The same with the installed copy and the user's folder given.
DataLocation ChooseDataLocation(const QString &programDir, const QString &installedData, const QString &userFolder);

} // namespace tiku
