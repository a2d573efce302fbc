#pragma once
// Reading the score history for the screens: the list of every session and the charts' data.
// Each opens and closes its own connections.

#include "history/AnswerCalendar.h"
#include "history/StudyProgress.h"
#include "memory/ReviewPlan.h"
#include "platform/Database.h"

namespace tiku {

struct SessionState;

// Every row of `score` (those of one 考试科目 when `subject` is given), newest first, with its column
// names. Throws DbError.
QueryResult ReadScoreHistory(SessionState &state, const QString &subject = {});
// Every 考试科目 the score rows name, in order. Throws DbError.
QStringList ReadScoreSubjects(SessionState &state);

struct StudyCharts {
    ScoreTrend scores;
    QList<ChapterMastery> chapters;
    QList<PlanQuestion> plan;
    AnswerHistory answers;
};

// The score trend and, from the chosen bank, each chapter's mastery, its questions' memory states
// and its answers by day. Throws DbError.
StudyCharts ReadStudyCharts(SessionState &state);
// The chosen bank's questions with their memory states. Throws DbError.
QList<PlanQuestion> ReadPlanQuestions(SessionState &state);

} // namespace tiku
