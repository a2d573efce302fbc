#pragma once
// "学习日历": the answers of the last twelve months day by day, the runs of days with answers,
// and the share right week by week, of every chapter together or of one chosen chapter.

#include "history/AnswerCalendar.h"
#include "history/StudyProgress.h"

#include <QWidget>

class QChartView;
class QComboBox;

namespace tiku {

class StudyCalendarTab : public QWidget {
    Q_OBJECT
public:
    StudyCalendarTab(AnswerHistory answers, const QList<ChapterMastery> &chapters, QWidget *parent = nullptr);

private:
    void showWeeks();

    AnswerHistory answers_;
    QComboBox *chapter_;
    QChartView *weekly_;
};

} // namespace tiku
