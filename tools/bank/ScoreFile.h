#pragma once

#include "store/SettingsRecord.h"

#include <QString>

namespace tiku::bank {

// A new score file at `path`: an empty history and the settings row. Throws DbError.
void WriteScoreFile(const SettingsRecord &settings, const QString &path);

} // namespace tiku::bank
