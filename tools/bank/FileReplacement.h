#pragma once
// Putting a finished database file in place of the old one, crash-safe.

#include <QString>

namespace tiku::bank {

// Where a new file is written before it replaces `target`.
QString TemporaryPath(const QString &target);
// Removes `path` and its journals.
void RemoveDatabaseFiles(const QString &path);
// Puts the finished file `from` in place of `to`. SQLite replays a -wal (and rolls back a
// -journal) onto whatever file next bears the name, so the old file's committed WAL frames
// are first checkpointed into it, then its journals are removed, and only then is the new
// file renamed over it: a kill at any moment leaves the old file whole or the new one without
// a journal. The new file is in rollback mode, so should the running program give the old file
// a fresh -wal just before the rename, the program discards it on opening (DiscardForeignJournal).
// Throws BuildError.
void ReplaceDatabaseFile(const QString &from, const QString &to);

} // namespace tiku::bank
