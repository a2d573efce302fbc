#pragma once

#include <QString>

namespace tiku {

// Checks that data/score.dat and data/test.dat below `dataParent` (the folder holding data/) are
// databases holding the tables and columns the program reads (`bankTable` being the bank of this
// build), and that the program may write to them. Writes nothing to a file that fails. Returns ""
// when all is well, else a message for the user naming each file at fault and what to do: a rebuild
// with the tiku-bank in `toolDir` (the program's own folder) that keeps an intact score history.
QString DataFilesProblem(const QString &dataParent, const QString &bankTable, const QString &toolDir);

// The exam values of the settings row in data/score.dat that are out of range, with the default
// used for each, as a message for the user; "" when all are in range. Reads the file read-only.
// Throws DbError.
QString ExamSettingsNotice(const QString &dataParent);

} // namespace tiku
