#include "exam/ScoreTrendChart.h"

#include "appearance/Fonts.h"
#include "platform/Database.h"
#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tiku {

namespace {

QChartView *chartView(QChart *chart, const QString &name)
{
    chart->setTitleFont(HeiFont(12, true));
    chart->legend()->setFont(SongFont(10));
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QValueAxis *percentAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setRange(0, 100);
    axis->setTickCount(6);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(title);
    axis->setLabelsFont(SongFont(9));
    axis->setTitleFont(SongFont(9));
    return axis;
}

QChart *scoreChart(const QList<ScoreSeries> &scores)
{
    auto *chart = new QChart;
    chart->setTitle(scores.isEmpty() ? QStringLiteral("成绩走势（还没有成绩记录）") : QStringLiteral("成绩走势"));
    auto *time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("yyyy-MM-dd"));
    time->setTitleText(QStringLiteral("交卷时间"));
    time->setLabelsFont(SongFont(9));
    time->setTitleFont(SongFont(9));
    time->setLabelsAngle(-30);
    auto *score = percentAxis(QStringLiteral("成绩"));
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(score, Qt::AlignLeft);

    QDateTime first, last;
    for (const ScoreSeries &s : scores) {
        auto *line = new QLineSeries;
        line->setName(s.mode);
        line->setPointsVisible(true);
        auto *recent = new QScatterSeries;
        recent->setMarkerSize(9);
        recent->setPointLabelsVisible(true);
        recent->setPointLabelsFormat(QStringLiteral("@yPoint"));
        recent->setPointLabelsFont(SongFont(8));
        recent->setPointLabelsClipping(false);
        for (int i = 0; i < s.points.size(); ++i) {
            const ScorePoint &p = s.points[i];
            line->append(double(p.when.toMSecsSinceEpoch()), p.score);
            if (i >= s.points.size() - ScoreTrendChart::kLabelledSessions)
                recent->append(double(p.when.toMSecsSinceEpoch()), p.score);
            if (!first.isValid() || p.when < first)
                first = p.when;
            if (!last.isValid() || p.when > last)
                last = p.when;
        }
        for (QXYSeries *series : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(recent)}) {
            chart->addSeries(series);
            series->attachAxis(time);
            series->attachAxis(score);
        }
        recent->setColor(line->color());
        recent->setPointLabelsColor(line->color().darker(130));
        for (QLegendMarker *marker : chart->legend()->markers(recent))
            marker->setVisible(false);
    }
    // A single day (or none) still spans an axis.
    if (!first.isValid())
        first = last = QDateTime::currentDateTime();
    if (first.secsTo(last) < 24 * 3600) {
        first = first.addDays(-1);
        last = last.addDays(1);
    }
    time->setRange(first, last);
    time->setTickCount(std::clamp(int(first.daysTo(last)) + 1, 2, 7));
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
    auto *share = percentAxis(QStringLiteral("已掌握（%）"));
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(share, Qt::AlignBottom);
    bars->attachAxis(names);
    bars->attachAxis(share);
    chart->legend()->hide();
    return chart;
}

} // namespace

ScoreTrendChart::ScoreTrendChart(const QList<ScoreSeries> &scores, const QList<ChapterMastery> &chapters,
                                 QWidget *owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FormTrend"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("成绩走势"));
    resize(900, 640);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabTrend"));
    tabs->setFont(SongFont(10));
    tabs->addTab(chartView(scoreChart(scores), QStringLiteral("ChartScores")), QStringLiteral("成绩走势"));
    tabs->addTab(chartView(masteryChart(chapters), QStringLiteral("ChartMastery")), QStringLiteral("各章掌握程度"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs);
}

ScoreTrendChart *ScoreTrendChart::open(SessionState &state, QWidget *owner)
{
    OpenScoreDb(state);
    QList<ScoreSeries> scores;
    try {
        scores = ReadScoreSeries(*state.ScoreConn);
    } catch (...) {
        CloseScoreDb(state);
        throw;
    }
    CloseScoreDb(state);
    // Read through a connection of its own: the score history opens over the main menu, where
    // the session's bank connection may be closed.
    DbConnection bank(BankDbPath(state));
    const QString table = state.BankTable.isEmpty() ? thisbuild::kBankTable : state.BankTable;
    const QString code = state.BankCode.isEmpty() ? thisbuild::kBankCode : state.BankCode;
    auto *window = new ScoreTrendChart(scores, ReadChapterMastery(bank, table, code), owner);
    window->show();
    return window;
}

} // namespace tiku
