#pragma once
// The score history's row of a finished session.

#include "errors/Failure.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tiku {

// One row of `score`, in the order of its columns.
struct ScoreRow {
    QString mode; // 练习方式
    QDateTime handedIn;
    QString subject; // 考试科目: the bank's title
    QString chapter; // 章节号: the caption the session was chosen under
    double score = 0;
    double corrected = 0;
    int planned = 0;  // 题量
    int answered = 0; // 已答
    QString timeUsed; // 用时
};

class DbConnection;
struct SessionState;

// The row of the session `s` holds, handed in now: its mode, bank title, chapter and plan; the practice
// or test gives what only it knows.
ScoreRow SessionScoreRow(const SessionState &s, int answered, double score, double corrected, const QString &timeUsed);

// Appends `row` to the score history, within the caller's transaction if any. Throws DbError.
void InsertScoreRow(DbConnection &scores, const ScoreRow &row);
// Appends `row` to the score history in score.dat; a failure writes nothing.
std::optional<Failure> AppendScoreRow(const QString &scoreFile, const ScoreRow &row);

} // namespace tiku
