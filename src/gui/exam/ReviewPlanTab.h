#pragma once
// "复习计划": the exam day and the desired retention of the chosen bank, saved as soon as they
// change, and what keeping up with the reviews leads to: the questions due each day until the
// exam, and per chapter the share likely recalled today and on the exam day.

#include "history/StudyProgress.h"
#include "memory/ReviewPlan.h"

#include <QWidget>

class QChartView;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTimer;

namespace tiku {

struct SessionState;

class ReviewPlanTab : public QWidget {
    Q_OBJECT
public:
    ReviewPlanTab(SessionState &state, QList<PlanQuestion> questions, const QList<ChapterMastery> &chapters,
                  QWidget *parent = nullptr);

    // What the date box shows when no exam day is set.
    static const QDate kNoExamDate;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void changeExamDate(const QDate &shown);
    void changeRetention(int percent);
    // Saves `plan`; false (and the user told) when it cannot be saved.
    bool save(const StudyPlan &plan);
    void showPlan();
    void redraw();

    SessionState &state_;
    QList<PlanQuestion> questions_;
    QHash<int, QString> captions_;
    QDateEdit *examDate_;
    QSpinBox *retention_;
    // A new retention reschedules the whole bank: saved once the arrows have rested a moment.
    QTimer *retentionPause_;
    QLabel *summary_;
    QChartView *dueView_;
    QChartView *forecastView_;
};

} // namespace tiku
