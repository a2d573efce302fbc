#include "exam/AnswerCalendarGrid.h"

#include "appearance/Fonts.h"

#include <QDate>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace tiku {

namespace {

constexpr int kGap = 2;
constexpr int kSmallestCell = 8;
constexpr int kLargestCell = 22;
const QColor kLevelColors[] = {QColor(0xEB, 0xED, 0xF0), QColor(0x9B, 0xE9, 0xA8), QColor(0x40, 0xC4, 0x63),
                               QColor(0x30, 0xA1, 0x4E), QColor(0x21, 0x6E, 0x39)};
const QString kWeekdays[] = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                             QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("日")};

int labelWidth(const QFontMetrics &m)
{
    return m.horizontalAdvance(QStringLiteral("周一")) + 6;
}

} // namespace

AnswerCalendarGrid::AnswerCalendarGrid(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnswerCalendar"));
    setFont(SongFont(9));
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AnswerCalendarGrid::setDays(const QList<DayCount> &days, qint64 today)
{
    today_ = today;
    first_ = CalendarStart(today);
    counts_.clear();
    most_ = 0;
    for (const DayCount &d : days)
        if (d.day >= first_ && d.day <= today_) {
            counts_.insert(d.day, d.answers);
            most_ = std::max(most_, d.answers);
        }
    update();
}

int AnswerCalendarGrid::levelOf(qint64 day) const
{
    const int count = counts_.value(day);
    if (count <= 0 || most_ <= 0)
        return 0;
    return std::clamp(int(std::ceil(4.0 * count / most_)), 1, 4);
}

int AnswerCalendarGrid::cellSizeFor(int width) const
{
    const QFontMetrics m(font());
    return std::clamp((width - labelWidth(m) - 4) / kCalendarWeeks - kGap, kSmallestCell, kLargestCell);
}

int AnswerCalendarGrid::cellSize() const
{
    const QFontMetrics m(font());
    const int byHeight = (height() - 2 * m.height() - 12) / 7 - kGap;
    return std::max(kSmallestCell, std::min(cellSizeFor(width()), byHeight));
}

int AnswerCalendarGrid::heightForWidth(int width) const
{
    const QFontMetrics m(font());
    return 7 * (cellSizeFor(width) + kGap) + 2 * m.height() + 12;
}

QPoint AnswerCalendarGrid::origin() const
{
    const QFontMetrics m(font());
    const int gridWidth = kCalendarWeeks * (cellSize() + kGap);
    const int left = std::max(labelWidth(m), (width() - gridWidth + labelWidth(m)) / 2);
    return {left, m.height() + 4};
}

QRect AnswerCalendarGrid::cellRect(qint64 day) const
{
    if (day < first_ || day > today_)
        return {};
    const int step = cellSize() + kGap;
    const qint64 offset = day - first_;
    return QRect(origin() + QPoint(int(offset / 7) * step, int(offset % 7) * step), QSize(cellSize(), cellSize()));
}

QString AnswerCalendarGrid::toolTipAt(const QPoint &pos) const
{
    const int step = cellSize() + kGap;
    const QPoint p = pos - origin();
    if (p.x() < 0 || p.y() < 0 || p.y() >= 7 * step)
        return {};
    const qint64 day = first_ + (p.x() / step) * 7 + p.y() / step;
    if (!cellRect(day).contains(pos))
        return {};
    const QDate date = QDate::fromJulianDay(day);
    const QString when =
        date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("（周%1）").arg(kWeekdays[date.dayOfWeek() - 1]);
    const int count = counts_.value(day);
    return count > 0 ? QStringLiteral("%1：答了 %2 题").arg(when).arg(count) : QStringLiteral("%1：没有答题").arg(when);
}

QSize AnswerCalendarGrid::sizeHint() const
{
    const QFontMetrics m(font());
    return {labelWidth(m) + kCalendarWeeks * (14 + kGap) + 4, 7 * (14 + kGap) + 2 * m.height() + 12};
}

QSize AnswerCalendarGrid::minimumSizeHint() const
{
    const QFontMetrics m(font());
    return {labelWidth(m) + kCalendarWeeks * (kSmallestCell + kGap) + 4,
            7 * (kSmallestCell + kGap) + 2 * m.height() + 12};
}

bool AnswerCalendarGrid::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void AnswerCalendarGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics m(font());
    const int cell = cellSize();
    const int step = cell + kGap;
    const QPoint o = origin();
    p.setPen(palette().color(QPalette::WindowText));
    // Every other weekday named at the left.
    for (int row = 0; row < 7; row += 2)
        p.drawText(QRect(0, o.y() + row * step, o.x() - 4, cell), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("周") + kWeekdays[row]);
    // A month is named over the week that holds its first day.
    int lastLabelEnd = -1;
    for (int week = 0; week < kCalendarWeeks; ++week) {
        const QDate sunday = QDate::fromJulianDay(first_ + week * 7 + 6);
        if (sunday.day() > 7)
            continue;
        const QString name = sunday.month() == 1 ? QStringLiteral("%1年").arg(sunday.year())
                                                 : QStringLiteral("%1月").arg(sunday.month());
        const int x = o.x() + week * step;
        if (x <= lastLabelEnd)
            continue;
        p.drawText(QPoint(x, o.y() - 4 - m.descent()), name);
        lastLabelEnd = x + m.horizontalAdvance(name) + 2;
    }
    p.setPen(Qt::NoPen);
    for (qint64 day = first_; day <= today_; ++day) {
        p.setBrush(kLevelColors[levelOf(day)]);
        p.drawRoundedRect(cellRect(day), 2, 2);
    }
    // The scale, at the lower right.
    const int y = o.y() + 7 * step + 4;
    int x = o.x() + kCalendarWeeks * step - 5 * step - m.horizontalAdvance(QStringLiteral("多")) - 4;
    p.setPen(palette().color(QPalette::WindowText));
    const QString less = QStringLiteral("少");
    p.drawText(QPoint(x - m.horizontalAdvance(less) - 4, y + m.ascent()), less);
    p.setPen(Qt::NoPen);
    for (const QColor &c : kLevelColors) {
        p.setBrush(c);
        p.drawRoundedRect(QRect(x, y + (m.height() - cell) / 2, cell, cell), 2, 2);
        x += step;
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QPoint(x + 2, y + m.ascent()), QStringLiteral("多"));
}

} // namespace tiku
