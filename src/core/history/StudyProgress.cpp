#include "history/StudyProgress.h"

#include "platform/Database.h"
#include "selection/SelectionSql.h"
#include "store/HistoryTally.h"
#include "store/Schema.h"

#include <QMap>

namespace tiku {

namespace {

// The day of a stored 交卷时间 ("yyyy-MM-dd hh:mm:ss"), read by hand: the general date parser
// would cost most of the reading of a long history. Invalid when the text is no such time.
QDate dayOfScoreTime(const QString &text)
{
    const QStringView t(text);
    if (t.size() != 19 || t[4] != u'-' || t[7] != u'-' || t[10] != u' ' || t[13] != u':' || t[16] != u':')
        return {};
    const auto number = [t](qsizetype from, qsizetype length) {
        bool ok = false;
        const int value = t.mid(from, length).toInt(&ok);
        return ok ? value : -1;
    };
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    return time.isValid() ? day : QDate();
}

} // namespace

ScoreTrend ReadScoreTrend(DbConnection &scores)
{
    ScoreTrend trend;
    QMap<QString, int> seriesOfMode;
    const QueryResult rows = scores.query(selectionsql::scoreTrend());
    trend.sessions.reserve(rows.rows.size());
    for (const QVariantList &row : rows.rows) {
        const QDate when = dayOfScoreTime(row.at(1).toString());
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
    const QueryResult captions = bank.query(selectionsql::chapterCaptions(), {code});
    const HistoryCounts counts = HistoryCounts::Read(bank, table);
    for (int i = 0; i < captions.rows.size(); ++i) {
        const int total = counts.count(i + 1, 0);
        chapters.append(
            {i + 1, captions.rows[i].at(0).toString(), total, total - counts.count(i + 1, kNotMasteredFilter)});
    }
    return chapters;
}

} // namespace tiku
