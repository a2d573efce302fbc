#include "history/StudyProgress.h"

#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/Schema.h"

#include <QMap>

namespace tiku {

ScoreTrend ReadScoreTrend(DbConnection &scores)
{
    ScoreTrend trend;
    QMap<QString, int> seriesOfMode;
    const QueryResult rows = scores.query(selectionsql::scoreTrend());
    trend.sessions.reserve(rows.rows.size());
    for (const QVariantList &row : rows.rows) {
        const QDateTime when = QDateTime::fromString(row.at(1).toString(), schema::kScoreTimeFormat);
        if (!when.isValid() || row.at(2).isNull())
            continue;
        // A session handed in with nothing answered has no score to speak of.
        if (!row.at(3).isNull() && row.at(3).toInt() == 0) {
            ++trend.unanswered;
            continue;
        }
        const QString mode = row.at(0).toString();
        auto found = seriesOfMode.find(mode);
        if (found == seriesOfMode.end()) {
            found = seriesOfMode.insert(mode, int(trend.series.size()));
            trend.series.append(ScoreSeries{mode, {}});
        }
        trend.series[*found].points.append({int(trend.sessions.size()), row.at(2).toDouble()});
        trend.sessions.append(when);
    }
    return trend;
}

QList<ChapterMastery> ReadChapterMastery(DbConnection &bank, const QString &table, const QString &code)
{
    QList<ChapterMastery> chapters;
    const QueryResult captions = bank.query(QStringLiteral("select zjh from zhang where tbn = ?"), {code});
    for (int i = 0; i < captions.rows.size(); ++i)
        chapters.append({i + 1, captions.rows[i].at(0).toString(), 0, 0});
    for (const QVariantList &row : bank.query(selectionsql::masteryByChapter(table)).rows) {
        const int chapter = row.at(0).toInt();
        if (chapter >= 1 && chapter <= chapters.size()) {
            chapters[chapter - 1].total = row.at(1).toInt();
            chapters[chapter - 1].mastered = row.at(2).toInt();
        }
    }
    return chapters;
}

} // namespace tiku
