#pragma once

#include <QString>

namespace tiku {

class DbConnection;

// Copies each question's answer history (times answered, times right, mark) by id from the bank
// file at `previousBank` into `bank`, for every question table both hold. Questions new in `bank`
// keep their fresh history; questions gone from it are dropped. A question whose key or options
// differ keeps its mark but starts its counts afresh. Banks only the previous file holds (the user's
// own) are copied over whole. Throws DbError.
void CarryAnswerHistory(DbConnection &bank, const QString &previousBank);

} // namespace tiku
