#pragma once
// "成绩走势": the scores session by session, one line per kind of session, per chapter the share
// of questions mastered, the review plan up to the exam day and the answers by day. Opened from
// the score history, centred over it.

#include "history/ScoreHistory.h"

#include <QWidget>

namespace tiku {

struct SessionState;

class ScoreTrendChart : public QWidget {
    Q_OBJECT
public:
    ScoreTrendChart(SessionState &state, const StudyCharts &charts, QWidget *owner);

    // Reads the score history and the bank and opens the window over `owner`. Throws DbError.
    static ScoreTrendChart *open(SessionState &state, QWidget *owner);

    // The sessions of each kind whose points carry their score.
    static constexpr int kLabelledSessions = 5;
    // Sessions named under the time axis, at most.
    static constexpr int kAxisLabels = 8;
};

} // namespace tiku
