#pragma once
// What the charts of "成绩走势" share: their view, fonts and axes.

#include <QString>

class QChart;
class QChartView;
class QValueAxis;

namespace tiku {

// A view of `chart` named `name`, drawn without animation in the screens' fonts.
QChartView *MakeChartView(QChart *chart, const QString &name);
// Replaces the chart `view` shows, the old one deleted.
void ReplaceChart(QChartView *view, QChart *chart);
// An axis from 0 to 100.
QValueAxis *MakePercentAxis(const QString &title);

} // namespace tiku
