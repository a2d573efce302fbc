#pragma once
// The paper of a running chapter test or mock exam, kept in score.dat as the user answers, so that
// a crash or a power cut loses at most the question on screen. Tables of its own beside the score
// history: one row for the paper, one per question in paper order. Removed in the transaction that
// writes the score row, or when the test is abandoned.

#include "banks/BankIdentity.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

namespace tiku {

class DbConnection;
struct ScoreRow;
struct SessionState;

struct RunningPaper {
    // HandingIn is written before the answer history, HandedIn after it: a paper found HandingIn
    // may or may not have its history in the bank.
    enum class Stage { Answering = 0, HandingIn = 1, HandedIn = 2 };

    Stage stage = Stage::Answering;
    BankIdentity bank;
    bool fullExam = false;
    QString mode;    // SessionMode
    QString title;   // SessionTitle
    QString chapter; // ChapterLabel
    int planned = 0;
    std::array<int, 5> plan{};
    std::array<float, 5> points{};
    float penalty = 0;
    int totalSeconds = 0;
    int submitAfterSeconds = 0;
    int usedSeconds = 0;
    // By paper position; `seconds` is the time each question was shown so far.
    QList<qint64> ids;
    QStringList keys;
    QStringList answers;
    QList<int> seconds;
    // What the first hand-in found.
    float score = 0;
    int answered = 0;
    QString timeUsed;
    QDateTime handInAt;
    // When the paper was last written.
    QDateTime touched;

    int answeredCount() const;
    int remainingSeconds() const { return std::max(0, totalSeconds - usedSeconds); }
};

namespace runningpaper {

// The paper `s` holds open now (bank, plan, questions, keys and answers), not yet answered for long.
RunningPaper FromSession(const SessionState &s, int totalSeconds, int submitAfterSeconds);

// Sets the members of `s` that the paper holds: bank, kind, titles, exam plan and times.
void ApplyPaper(const RunningPaper &paper, SessionState &s);

// All throw DbError, leaving what was stored before.
// The stored paper, if any.
std::optional<RunningPaper> Load(DbConnection &scores);
// Stores `paper`, replacing any other.
void Store(DbConnection &scores, const RunningPaper &paper);
// One answer, the seconds its question was shown and the seconds used so far, in one short transaction.
void StoreAnswer(DbConnection &scores, int position, const QString &answer, int questionSeconds, int usedSeconds,
                 const QDateTime &now);
// The stage and what the hand-in found.
void StoreStage(DbConnection &scores, const RunningPaper &paper);
// Appends the score row and removes the paper, in one transaction: the row is written once.
void Finish(DbConnection &scores, const ScoreRow &row);
void Remove(DbConnection &scores);

// True when the answer history of the bank holds this paper's hand-in (for a paper found HandingIn).
bool HistoryWritten(DbConnection &bank, const RunningPaper &paper);
// The score row of a handed-in paper, as 结束考试 would have written it when the paper was last written.
ScoreRow ScoreRowOf(const RunningPaper &paper);

} // namespace runningpaper

} // namespace tiku
