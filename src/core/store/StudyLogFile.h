#pragma once
// Moving study progress between computers: the answer logs of every bank written to a file of their
// own, and such a file merged into this computer's banks. Events are matched by their own id, so
// importing a file twice, or two computers' files in either order, gives the same state.

#include "errors/Failure.h"
#include "memory/Fsrs.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <variant>

namespace tiku {

// Writes every logged answer of every bank of `bankFile` to `path` (replaced only once complete).
// Returns the number of answers written.
std::variant<qint64, Failure> ExportStudyLog(const QString &bankFile, const QString &path);

struct StudyLogMerge {
    qint64 answers = 0;   // answers this computer had not logged
    qint64 questions = 0; // questions they belong to
};

// Merges the answers of `path` into the banks of `bankFile` with the same code, for questions this
// bank has: each new answer is logged and counted in its question's counters (answered, and right
// when it was), and the memory states are rebuilt as of `now` by `modelOf` the bank's code (its
// study plan's model). One transaction: on a Failure nothing changed.
std::variant<StudyLogMerge, Failure>
ImportStudyLog(const QString &bankFile, const QString &path, const QDateTime &now,
               const std::function<memory::Fsrs(const QString &bankCode)> &modelOf);

} // namespace tiku
