/*
 * Gives the exam charts one look: every chart passed to MakeChartView or ReplaceChart first gets
 * the shared title and legend fonts with animation off, so a replacement chart looks like the one
 * it replaces; MakePercentAxis builds a 0 to 100 axis in the same small font.
 */
#include "exam/ChartParts.h"

#include "appearance/Fonts.h"

#include <QChartView>
#include <QValueAxis>

namespace tiku {

namespace {

void applyLook(QChart *chart)
{
    chart->setTitleFont(HeiFont(12, true));
    chart->legend()->setFont(SongFont(10));
    chart->setAnimationOptions(QChart::NoAnimation);
}

} // namespace

QChartView *MakeChartView(QChart *chart, const QString &name)
{
    applyLook(chart);
    auto *view = new QChartView(chart);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void ReplaceChart(QChartView *view, QChart *chart)
{
    applyLook(chart);
    QChart *old = view->chart();
    view->setChart(chart);
    // setChart has already released the view's hold on the old chart, so this delete is what frees
    // it; no one may keep a pointer to it afterwards.
    delete old;
}

QValueAxis *MakePercentAxis(const QString &title)
{
    auto *axis = new QValueAxis;
    axis->setRange(0, 100);
    // Six ticks over 0..100 put a label every 20.
    axis->setTickCount(6);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTitleText(title);
    axis->setLabelsFont(SongFont(9));
    axis->setTitleFont(SongFont(9));
    return axis;
}

} // namespace tiku
