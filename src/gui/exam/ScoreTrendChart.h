#pragma once
// "成绩走势": the scores over time, one line per kind of session, and per chapter the share of
// questions mastered. Opened from the score history.

#include "history/StudyProgress.h"

#include <QWidget>

class QChart;

namespace tiku {

struct SessionState;

class ScoreTrendChart : public QWidget {
    Q_OBJECT
public:
    ScoreTrendChart(const QList<ScoreSeries> &scores, const QList<ChapterMastery> &chapters, QWidget *owner);

    // Reads score.dat and the bank and opens the window over `owner`. Throws DbError.
    static ScoreTrendChart *open(SessionState &state, QWidget *owner);

    // The sessions of each kind whose points carry their score.
    static constexpr int kLabelledSessions = 5;
};

} // namespace tiku
