#pragma once
// The answers of the last twelve months as a grid of weeks (columns, the current one last) by
// weekdays (rows, Monday first), each day coloured by its count, months named above; a day's
// tooltip gives its date and count.

#include "history/AnswerCalendar.h"

#include <QHash>
#include <QWidget>

namespace tiku {

class AnswerCalendarGrid : public QWidget {
    Q_OBJECT
public:
    explicit AnswerCalendarGrid(QWidget *parent = nullptr);

    void setDays(const QList<DayCount> &days, qint64 today);

    // Where `day` is drawn; empty for a day not shown.
    QRect cellRect(qint64 day) const;
    // The tooltip of the day at `pos`, empty off the days.
    QString toolTipAt(const QPoint &pos) const;
    int answersOn(qint64 day) const { return counts_.value(day); }
    // 0 for no answers, 1 to 4 by the share of the busiest day shown.
    int levelOf(qint64 day) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int cellSize() const;
    // The cell size that fills `width`, within bounds.
    int cellSizeFor(int width) const;
    QPoint origin() const;

    QHash<qint64, int> counts_;
    qint64 today_ = 0;
    qint64 first_ = 0;
    int most_ = 0;
};

} // namespace tiku
