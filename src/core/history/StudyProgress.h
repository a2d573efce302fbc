#pragma once
// What the score trend charts show: the scores over time per kind of session, and per chapter
// the share of questions mastered, from the bank's own history.

#include <QDate>
#include <QList>
#include <QString>

namespace tiku {

class DbConnection;

struct ScorePoint {
    int session = 0; // place among all sessions drawn, oldest first, from 0
    double score = 0;
};

struct ScoreSeries {
    QString mode;             // 练习方式
    QList<ScorePoint> points; // oldest first
};

struct ScoreTrend {
    QList<ScoreSeries> series; // per 练习方式, in the order each first occurs
    QList<QDate> sessions;     // the day each session drawn was handed in, oldest first
    int unanswered = 0;        // sessions handed in with nothing answered, not drawn
};

// The rows of `score` with a readable time and a score, in one pass. Throws DbError.
ScoreTrend ReadScoreTrend(DbConnection &scores);

struct ChapterMastery {
    int chapter = 0;
    QString caption;
    int total = 0;
    int mastered = 0;
    double percent() const { return total > 0 ? 100.0 * mastered / total : 0; }
};

// Every chapter of the bank `code` (table `table`), in order, with its questions and those mastered.
// Throws DbError.
QList<ChapterMastery> ReadChapterMastery(DbConnection &bank, const QString &table, const QString &code);

} // namespace tiku
