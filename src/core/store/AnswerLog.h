#pragma once
// The answer log of a bank's question table and the memory state it gives each question.
// <table>_log holds one row per answer that changed a question's history: a random id (so that
// two computers' logs can be merged by it), the question, the time (seconds since 1970 UTC),
// right or wrong, the answer given, the seconds spent on it (0 when unknown) and the mode.
// <table>_memory holds the FSRS state of every question with a history (memory/Fsrs.h), its
// due day indexed, so that "due by today" is a condition on due_day. The log is written in the
// same transaction as the counters, and the state with it: the three never disagree. A question's
// counters count its logged answers too; what they count beyond those is its history from before
// the log, which gives its starting state (memory/MemoryFold.h).

#include "memory/Fsrs.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace tiku {

class DbConnection;

enum class AnswerMode { Practice = 1, ChapterTest = 2, MockExam = 3 };

struct AnsweredQuestion {
    qint64 questionId = 0;
    QDateTime at;
    bool right = false;
    QString answer;
    int seconds = 0;
    AnswerMode mode = AnswerMode::Practice;
};

namespace answerlog {

// Creates what is missing of the log and the memory states, in one transaction; states come from
// the counters as of `now`. Throws DbError, leaving the bank as it was.
void Ensure(DbConnection &bank, const QString &table, const QDateTime &now = QDateTime::currentDateTime());
// The same within the caller's transaction; true when something was created.
bool CreateTables(DbConnection &bank, const QString &table);

// Runs `writeCounters` and logs `answers` in one transaction, their states as `model` schedules them.
// Throws DbError, leaving both unwritten.
void Record(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QList<AnsweredQuestion> &answers,
            const std::function<void()> &writeCounters);
// Logs `answers` within the caller's transaction, after their counters are written. Throws DbError.
void Append(DbConnection &bank, const QString &table, const memory::Fsrs &model,
            const QList<AnsweredQuestion> &answers);
// Runs `writeCounters`, which restarts question `id`'s counts, and forgets its logged answers, in
// one transaction. Throws DbError, leaving both unwritten.
void Restart(DbConnection &bank, const QString &table, qint64 id, const std::function<void()> &writeCounters);

// Copies the answers logged in the attached database `from` of the questions of `table` meeting
// `condition` (over the question there, o, and here, n), within the caller's transaction; false
// when `from` has no log. The states are to be rebuilt after. Throws DbError.
bool CopyLog(DbConnection &bank, const QString &table, const QString &from, const QString &condition);

// Recomputes every question's state from its counters and its log (after a merge of logs or a
// change of the desired retention), in one transaction. Throws DbError.
void Recompute(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QDateTime &now);
// The same within the caller's transaction.
void RebuildStates(DbConnection &bank, const QString &table, const memory::Fsrs &model, const QDateTime &now);

} // namespace answerlog

} // namespace tiku
