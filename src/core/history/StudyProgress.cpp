#include "history/StudyProgress.h"

#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/HistoryTally.h"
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
    const QueryResult captions = bank.query(selectionsql::chapterCaptions(), {code});
    const HistoryCounts counts = HistoryCounts::Read(bank, table);
    for (int i = 0; i < captions.rows.size(); ++i) {
        const int total = counts.count(i + 1, 0);
        chapters.append({i + 1, captions.rows[i].at(0).toString(), total, total - counts.count(i + 1, kNotMasteredFilter)});
    }
    return chapters;
}

} // namespace tiku
