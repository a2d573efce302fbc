#pragma once
// A -wal beside a database file that was not written for it: SQLite would replay its frames over
// whatever file now stands there (a restored backup would silently take back newer answers, a
// bank copied over test.dat would get another file's pages).
//
// In WAL mode only a checkpoint writes the database file, and a checkpoint copies into it the last
// committed image of each page in the log. So a log whose committed frames SQLite would replay
// (header and frames with matching salts and checksums) is foreign when its page size is not the
// file's, or when the file was modified after the log and some page of the log's last committed
// images differs from the file's page: the file was then written by something else than a
// checkpoint of this log. A log newer than its file belongs to it (the usual state after a crash).

#include <QString>

namespace tiku {

bool HasForeignWal(const QString &dbPath);

} // namespace tiku
