#include "history/StudyProgress.h"

#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/Schema.h"

#include <QMap>

namespace tiku {

QList<ScoreSeries> ReadScoreSeries(DbConnection &scores)
{
    QList<ScoreSeries> series;
    for (const QVariantList &row : scores.query(selectionsql::scoreTrend()).rows) {
        const QDateTime when = QDateTime::fromString(row.at(1).toString(), schema::kScoreTimeFormat);
        if (!when.isValid() || row.at(2).isNull())
            continue;
        const QString mode = row.at(0).toString();
        auto it = std::find_if(series.begin(), series.end(), [&mode](const ScoreSeries &s) { return s.mode == mode; });
        if (it == series.end())
            it = series.insert(series.end(), ScoreSeries{mode, {}});
        it->points.append({when, row.at(2).toDouble()});
    }
    return series;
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
