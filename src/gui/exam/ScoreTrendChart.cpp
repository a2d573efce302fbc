/*
 * Builds the 成绩走势 window. open reads all the data once through ReadStudyCharts and hands it to the
 * constructor. The constructor puts four tabs over a close button: score lines, chapter mastery
 * bars, the review plan and the study calendar. scoreChart and masteryChart build the first two
 * charts here. The chapter list is shared by the mastery chart, ReviewPlanTab and
 * StudyCalendarTab.
 */
#include "exam/ScoreTrendChart.h"

#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "exam/ChartParts.h"
#include "exam/ReviewPlanTab.h"
#include "exam/StudyCalendarTab.h"
#include "platform/EscapeKey.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tiku {

namespace {

// Each session has its own place along the axis, named by its number and day; several a day no
// longer stand on one line.
QCategoryAxis *sessionAxis(const QList<QDate> &sessions)
{
    // Session i stands at x = i, with half a unit of margin at each end; with no sessions the
    // range is -0.5 to 0.5, so the axis still has a span. Labels go on every step-th session,
    // where step is n / kAxisLabels rounded up. For example, 20 sessions give step 3, which puts
    // seven labels at 0, 3, …, 18.
    auto *axis = new QCategoryAxis;
    axis->setTitleText(QStringLiteral("交卷顺序（第几次，日期）"));
    axis->setLabelsFont(SongFont(9));
    axis->setTitleFont(SongFont(9));
    axis->setLabelsAngle(-30);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int n = int(sessions.size());
    axis->setRange(-0.5, std::max(n, 1) - 0.5);
    const int step = std::max(1, (n + ScoreTrendChart::kAxisLabels - 1) / ScoreTrendChart::kAxisLabels);
    for (int i = 0; i < n; i += step)
        axis->append(QStringLiteral("第%1次 %2").arg(i + 1).arg(sessions[i].toString(QStringLiteral("MM-dd"))), i);
    return axis;
}

QChart *scoreChart(const ScoreTrend &trend)
{
    auto *chart = new QChart;
    // Sessions with nothing answered are not drawn; the title reports how many there were.
    QString title = trend.series.isEmpty() ? QStringLiteral("成绩走势（还没有成绩记录）") : QStringLiteral("成绩走势");
    if (trend.unanswered > 0)
        title += QStringLiteral("（另有 %1 次交卷时一题未答，未画出）").arg(trend.unanswered);
    chart->setTitle(title);
    auto *order = sessionAxis(trend.sessions);
    auto *score = MakePercentAxis(QStringLiteral("成绩"));
    chart->addAxis(order, Qt::AlignBottom);
    chart->addAxis(score, Qt::AlignLeft);
    // Markers on every point only while they stay apart.
    const bool markers = trend.sessions.size() <= 200;
    for (const ScoreSeries &s : trend.series) {
        QList<QPointF> points;
        points.reserve(s.points.size());
        // x is p.session, so each point lands on its session's place on the shared axis.
        for (const ScorePoint &p : s.points)
            points.append(QPointF(p.session, p.score));
        auto *line = new QLineSeries;
        line->setName(s.mode);
        line->setPointsVisible(markers);
        line->replace(points);
        // A scatter series repeats the last kLabelledSessions points of the line and carries their
        // value labels. For example, 12 points label indexes 7 to 11, while 3 points label all
        // three because max(0, 3-5) = 0.
        auto *recent = new QScatterSeries;
        recent->setMarkerSize(9);
        recent->setPointLabelsVisible(true);
        recent->setPointLabelsFormat(QStringLiteral("@yPoint"));
        recent->setPointLabelsFont(SongFont(8));
        recent->setPointLabelsClipping(false);
        recent->replace(points.mid(std::max(0, int(points.size()) - ScoreTrendChart::kLabelledSessions)));
        // Each series is added to the chart before its axes are attached, as Qt Charts requires.
        for (QXYSeries *series : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(recent)}) {
            chart->addSeries(series);
            series->attachAxis(order);
            series->attachAxis(score);
        }
        // The chart gives the line its theme colour when it is added, so the colour is copied only
        // after addSeries; the labels match it.
        recent->setColor(line->color());
        recent->setPointLabelsColor(line->color().darker(130));
        // Hiding the scatter's marker lists each kind of session only once in the legend.
        for (QLegendMarker *marker : chart->legend()->markers(recent))
            marker->setVisible(false);
    }
    return chart;
}

QChart *masteryChart(const QList<ChapterMastery> &chapters)
{
    auto *chart = new QChart;
    chart->setTitle(QStringLiteral("各章掌握程度（已掌握的题数占本章题数的百分比）"));
    auto *set = new QBarSet(QStringLiteral("已掌握"));
    QStringList captions;
    // Bars run from the top: the first chapter stands at the top.
    for (auto it = chapters.crbegin(); it != chapters.crend(); ++it) {
        *set << it->percent();
        // Each caption carries the chapter name, mastered/total and the rounded percent, so the
        // numbers stay readable even where a bar is short.
        captions << QStringLiteral("%1（%2/%3，%4%）")
                        .arg(it->caption)
                        .arg(it->mastered)
                        .arg(it->total)
                        .arg(qRound(it->percent()));
    }
    auto *bars = new QHorizontalBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    auto *names = new QBarCategoryAxis;
    names->append(captions);
    names->setLabelsFont(SongFont(9));
    // Whole captions: the chart would otherwise cut every one to "…" when the rows grow narrow.
    names->setTruncateLabels(false);
    // The chapter names go on the left and the percentages along the bottom, because the bars are
    // horizontal.
    auto *share = MakePercentAxis(QStringLiteral("已掌握（%）"));
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(share, Qt::AlignBottom);
    bars->attachAxis(names);
    bars->attachAxis(share);
    chart->legend()->hide();
    return chart;
}

} // namespace

ScoreTrendChart::ScoreTrendChart(SessionState &state, const StudyCharts &charts, QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FormTrend"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("成绩走势"));
    resize(900, 640);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabTrend"));
    tabs->setFont(SongFont(10));
    tabs->addTab(MakeChartView(scoreChart(charts.scores), QStringLiteral("ChartScores")), QStringLiteral("成绩走势"));
    tabs->addTab(MakeChartView(masteryChart(charts.chapters), QStringLiteral("ChartMastery")),
                 QStringLiteral("各章掌握程度"));
    // Both tabs are created without a parent; addTab reparents them to the tab widget, and
    // addWidget does the same for the close button.
    auto *plan = new ReviewPlanTab(state, charts.plan, charts.chapters);
    plan->setObjectName(QStringLiteral("TabPlan"));
    tabs->addTab(plan, QStringLiteral("复习计划"));
    auto *calendar = new StudyCalendarTab(charts.answers, charts.chapters);
    calendar->setObjectName(QStringLiteral("TabCalendar"));
    tabs->addTab(calendar, QStringLiteral("学习日历"));
    auto *closeButton = new QPushButton(QStringLiteral("关闭"));
    closeButton->setObjectName(QStringLiteral("Command1"));
    closeButton->setFont(SongFont(12));
    closeButton->setMinimumSize(100, 36);
    SetButtonFace(closeButton, QColor(0xFF, 0xC0, 0xCB));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    OnEscape(this, [this] { close(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

ScoreTrendChart *ScoreTrendChart::open(SessionState &state, QWidget *owner)
{
    // ReadStudyCharts can throw DbError before the window exists, so a failure leaves nothing to
    // delete.
    auto *window = new ScoreTrendChart(state, ReadStudyCharts(state), owner);
    // The window's centre is placed on the owner's frame centre; without an owner, the window
    // system chooses the position.
    if (owner)
        window->move(owner->frameGeometry().center() - window->rect().center());
    window->show();
    return window;
}

} // namespace tiku
