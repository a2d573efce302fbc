/*
 * Fills the 学习日历 tab from one AnswerHistory kept in answers_. The tab holds a summary line, an
 * AnswerCalendarGrid of daily counts and a chart of the weekly share answered correctly for one
 * chapter picked in a combo box. Each change of the combo's index makes weeklyChart build a fresh
 * chart, which ReplaceChart swaps into weekly_.
 */
#include "exam/StudyCalendarTab.h"

#include "appearance/Fonts.h"
#include "exam/AnswerCalendarGrid.h"
#include "exam/ChartParts.h"

#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tiku {

namespace {

// Only days from CalendarStart(today) through today count toward days and total, while StreaksOf
// sees the whole list. An empty history gets the fixed message no matter what the streaks hold.
QString summaryOf(const AnswerHistory &answers)
{
    const Streaks streaks = StreaksOf(answers.days, answers.today);
    int days = 0;
    int total = 0;
    for (const DayCount &d : answers.days)
        if (d.day >= CalendarStart(answers.today) && d.day <= answers.today) {
            ++days;
            total += d.answers;
        }
    if (answers.days.isEmpty())
        return QStringLiteral("还没有答题记录：练习或考试答过的题会按天记在这里。");
    return QStringLiteral("最近一年有 %1 天答过题，共 %2 题。连续答题 %3 天，最长连续 %4 天。")
        .arg(days)
        .arg(total)
        .arg(streaks.current)
        .arg(streaks.longest);
}

// monday is a Julian day number. It becomes local midnight, whose milliseconds since the epoch
// place the point on the QDateTimeAxis.
QDateTime mondayTime(qint64 monday)
{
    return QDateTime(QDate::fromJulianDay(monday), QTime(0, 0));
}

QChart *weeklyChart(const AnswerHistory &answers, int chapter, const QString &name)
{
    auto *chart = new QChart;
    const auto found = std::find_if(answers.weekly.cbegin(), answers.weekly.cend(),
                                    [chapter](const ChapterWeeks &c) { return c.chapter == chapter; });
    // If the chapter has no entry or no weeks, the line stays empty and the title says so, but the
    // axes are still drawn.
    const bool any = found != answers.weekly.cend() && !found->weeks.isEmpty();
    chart->setTitle(any ? QStringLiteral("%1：每周答对的比例").arg(name)
                        : QStringLiteral("%1：最近一年没有答题").arg(name));
    auto *line = new QLineSeries;
    line->setName(name);
    line->setPointsVisible(true);
    if (any) {
        QList<QPointF> points;
        for (const WeekShare &w : found->weeks)
            points.append(QPointF(mondayTime(w.monday).toMSecsSinceEpoch(), 100 * w.share()));
        line->replace(points);
    }
    chart->addSeries(line);
    auto *weeks = new QDateTimeAxis;
    weeks->setFormat(QStringLiteral("MM-dd"));
    weeks->setTitleText(QStringLiteral("每周（周一的日期）"));
    weeks->setLabelsFont(SongFont(9));
    weeks->setTitleFont(SongFont(9));
    weeks->setTickCount(9);
    // The axis always spans from CalendarStart(today) to the Monday of today's week, so every
    // chapter shows the same year.
    weeks->setRange(mondayTime(CalendarStart(answers.today)), mondayTime(MondayOf(answers.today)));
    auto *share = MakePercentAxis(QStringLiteral("答对（%）"));
    chart->addAxis(weeks, Qt::AlignBottom);
    chart->addAxis(share, Qt::AlignLeft);
    line->attachAxis(weeks);
    line->attachAxis(share);
    chart->legend()->hide();
    return chart;
}

} // namespace

StudyCalendarTab::StudyCalendarTab(AnswerHistory answers, const QList<ChapterMastery> &chapters, QWidget *parent)
    : QWidget(parent), answers_(std::move(answers))
{
    auto *summary = new QLabel(summaryOf(answers_));
    summary->setObjectName(QStringLiteral("CalendarSummary"));
    summary->setFont(SongFont(10.5));
    summary->setWordWrap(true);
    auto *grid = new AnswerCalendarGrid;
    grid->setDays(answers_.days, answers_.today);

    chapter_ = new QComboBox;
    chapter_->setObjectName(QStringLiteral("WeeklyChapter"));
    chapter_->setFont(SongFont(10));
    // Item data is the chapter number, and 0 stands for 全部章节. showWeeks reads it back with toInt
    // and looks that number up in answers_.weekly like any other.
    chapter_->addItem(QStringLiteral("全部章节"), 0);
    for (const ChapterMastery &c : chapters)
        chapter_->addItem(c.caption, c.chapter);
    auto *chapterLabel = new QLabel(QStringLiteral("每周答对的比例："));
    chapterLabel->setObjectName(QStringLiteral("WeeklyChapterLabel"));
    chapterLabel->setFont(SongFont(10));
    weekly_ = MakeChartView(new QChart, QStringLiteral("ChartWeekly"));

    auto *choice = new QHBoxLayout;
    choice->addWidget(chapterLabel);
    choice->addWidget(chapter_);
    choice->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(summary);
    layout->addWidget(grid);
    layout->addLayout(choice);
    layout->addWidget(weekly_, 1);
    // showWeeks is called once here so the first chart shows before any change of index.
    showWeeks();
    connect(chapter_, &QComboBox::currentIndexChanged, this, &StudyCalendarTab::showWeeks);
}

void StudyCalendarTab::showWeeks()
{
    ReplaceChart(weekly_, weeklyChart(answers_, chapter_->currentData().toInt(), chapter_->currentText()));
}

} // namespace tiku
