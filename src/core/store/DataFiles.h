#pragma once
// Where the program's files lie below its folder. Every path to a data file is built here.

#include "store/Schema.h"

#include <QDir>
#include <QString>

namespace tiku::datafiles {

inline QString dataDir(const QString &programDir)
{
    return QDir(programDir).filePath(schema::kDataFolder);
}
inline QString bank(const QString &programDir)
{
    return QDir(dataDir(programDir)).filePath(schema::kBankFile);
}
inline QString scores(const QString &programDir)
{
    return QDir(dataDir(programDir)).filePath(schema::kScoreFile);
}
// The sounds of a right and a wrong answer.
inline QString verdictSound(const QString &programDir, bool right)
{
    return QDir(dataDir(programDir)).filePath(right ? QStringLiteral("mc2.wav") : QStringLiteral("mc1.wav"));
}
// The temporary file every question picture is written to before it is shown.
inline QString pictureFile(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("msado24.tlb"));
}

} // namespace tiku::datafiles
