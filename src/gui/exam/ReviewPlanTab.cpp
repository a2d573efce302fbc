/*
 * Builds the review-plan tab: an exam-date editor and a target-retention spin box above a summary
 * line and two charts, the reviews due per day or week and the share expected to be remembered per
 * chapter. redraw computes a ReviewForecast from state_.Plan and questions_ and replaces both
 * charts; changeExamDate and changeRetention copy the plan, change one field, save it through
 * ChangeStudyPlan and redraw only when that succeeds. showPlan writes the saved plan back into the
 * controls with their signals blocked, so it never causes a save. A retention change waits for a
 * 700 ms pause, and hiding the tab applies one still pending.
 */
#include "exam/ReviewPlanTab.h"

#include "appearance/ButtonFace.h"
#include "appearance/Fonts.h"
#include "exam/ChartParts.h"
#include "history/ScoreHistory.h"
#include "memory/ReviewPlanText.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "session/SessionSetup.h"
#include "session/SessionState.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QCategoryAxis>
#include <QChartView>
#include <QDateEdit>
#include <QEvent>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>

namespace tiku {

// The minimum date doubles as no exam day: at its minimum the QDateEdit shows the special text 未设定
// instead of a date.
const QDate ReviewPlanTab::kNoExamDate(2000, 1, 1);

namespace {

// Day labels under the bars, at most.
constexpr int kDayLabels = 10;
// Bars carry their count while they stay wide enough for it.
constexpr int kLabelledBars = 31;
// The forecast's bars carry their figures up to this many rows (chapters and the whole bank).
constexpr int kLabelledChapters = 11;

// Both charts give their plot every pixel the tab can spare.
QChart *tightChart()
{
    auto *chart = new QChart;
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(6, 4, 6, 4));
    return chart;
}

QDate todayOf(const SessionState &state)
{
    return state.Clock->now().date();
}

QString dayLabel(qint64 day)
{
    return QDate::fromJulianDay(day).toString(QStringLiteral("MM-dd"));
}

QChart *dueChart(const ReviewForecast &f)
{
    const QList<DueBar> bars = DueBars(f);
    // Bars are weekly when the first bar spans more than one day; an empty forecast counts as
    // daily.
    const bool weekly = !bars.isEmpty() && bars.first().lastDay > bars.first().firstDay;
    QChart *chart = tightChart();
    chart->setTitle(weekly ? QStringLiteral("每周要复习的题数（从今天起每 7 天一组）")
                           : QStringLiteral("每天要复习的题数（今天含已过期的题）"));
    auto *set = new QBarSet(QStringLiteral("到期题数"));
    int most = 0;
    for (const DueBar &b : bars) {
        *set << b.count;
        most = std::max(most, b.count);
    }
    auto *series = new QBarSeries;
    series->append(set);
    series->setBarWidth(0.8);
    if (bars.size() <= kLabelledBars) {
        series->setLabelsVisible(true);
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        set->setLabelFont(SongFont(8));
        set->setLabelColor(Qt::black);
    }
    chart->addSeries(series);

    auto *days = new QCategoryAxis;
    days->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    days->setTruncateLabels(false);
    days->setLabelsFont(SongFont(9));
    days->setTitleFont(SongFont(9));
    days->setTitleText(weekly ? QStringLiteral("每组的第一天") : QStringLiteral("日期"));
    const int n = int(bars.size());
    // Bars sit at positions 0..n-1, so the range reaches half a bar past each end; with no bars it
    // is still one bar wide.
    days->setRange(-0.5, std::max(n, 1) - 0.5);
    // A label every `every` bars, rounding up. Example: 45 bars give every = (45 + 9) / 10 = 5,
    // labelling bars 0, 5, ..., 40, nine labels.
    const int every = std::max(1, (n + kDayLabels - 1) / kDayLabels);
    for (int i = 0; i < n; i += every)
        days->append(i == 0 ? QStringLiteral("今天") : dayLabel(bars[i].firstDay), i);
    auto *count = new QValueAxis;
    // Whole numbers at the ticks, and room above the highest bar for its label.
    const int highest = most + most / 8;
    int step = 1;
    // Steps through 1, 2, 5, 10, 20, 50, ... until highest / step falls below 5. Example: most 60
    // gives highest 67; the step climbs to 20 (67 / 20 = 3), so top = 20 * (3 + 1) = 80 with five
    // ticks. With no bars the axis runs 0 to 1.
    for (int power = 1; highest / step >= 5; power *= 10)
        for (const int m : {1, 2, 5})
            if (highest / step >= 5)
                step = m * power;
    const int top = step * (highest / step + 1);
    count->setRange(0, top);
    count->setTickCount(top / step + 1);
    count->setLabelFormat(QStringLiteral("%d"));
    count->setTitleText(QStringLiteral("题数"));
    count->setLabelsFont(SongFont(9));
    count->setTitleFont(SongFont(9));
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(count, Qt::AlignLeft);
    series->attachAxis(days);
    series->attachAxis(count);
    chart->legend()->hide();
    return chart;
}

// "第三章 价值评估基础" is "第三章" beside a bar; a caption of one word stays whole.
QString shortCaption(const QString &caption)
{
    // SectionSkipEmpty ignores leading spaces, so the first non-empty word is taken.
    return caption.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
}

QChart *forecastChart(const ReviewForecast &f, const QHash<int, QString> &captions, bool examSet)
{
    QChart *chart = tightChart();
    chart->setTitle(examSet ? QStringLiteral("预计记得的比例：今天和考试日") : QStringLiteral("今天预计记得的比例"));
    auto *today = new QBarSet(QStringLiteral("今天"));
    QBarSet *onExam = examSet ? new QBarSet(QStringLiteral("考试日")) : nullptr;
    QStringList names;
    // Bars run from the bottom: the whole bank at the top, then the chapters in order.
    for (auto it = f.chapters.crbegin(); it != f.chapters.crend(); ++it) {
        const QString caption = captions.value(it->chapter);
        // A chapter with no caption is named by its number.
        names << (caption.isEmpty() ? QStringLiteral("第%1章").arg(it->chapter) : shortCaption(caption));
        *today << qRound(100 * it->today);
        if (onExam)
            *onExam << qRound(100 * it->lastDay);
    }
    names << QStringLiteral("全部试题");
    *today << qRound(100 * f.bank.today);
    auto *series = new QHorizontalBarSeries;
    series->append(today);
    if (onExam) {
        *onExam << qRound(100 * f.bank.lastDay);
        series->append(onExam);
    }
    // Many chapters leave no room for a figure beside each bar, nor for captions of the usual size.
    const bool roomy = names.size() <= kLabelledChapters;
    series->setLabelsVisible(roomy);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setBarWidth(0.8);
    for (QBarSet *set : series->barSets()) {
        set->setLabelFont(SongFont(8));
        set->setLabelColor(Qt::black);
    }
    chart->addSeries(series);
    auto *axisNames = new QBarCategoryAxis;
    axisNames->append(names);
    axisNames->setLabelsFont(SongFont(roomy ? 9 : 8));
    axisNames->setTruncateLabels(false);
    auto *share = MakePercentAxis(QStringLiteral("预计记得（%）"));
    chart->addAxis(axisNames, Qt::AlignLeft);
    chart->addAxis(share, Qt::AlignBottom);
    series->attachAxis(axisNames);
    series->attachAxis(share);
    // At the side: the height is the chapters'.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setVisible(examSet);
    return chart;
}

QLabel *wordLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setFont(SongFont(10));
    return label;
}

} // namespace

ReviewPlanTab::ReviewPlanTab(SessionState &state, QList<PlanQuestion> questions, const QList<ChapterMastery> &chapters,
                             QWidget *parent)
    : QWidget(parent), state_(state), questions_(std::move(questions))
{
    for (const ChapterMastery &c : chapters)
        captions_.insert(c.chapter, c.caption);

    examDate_ = new QDateEdit;
    examDate_->setObjectName(QStringLiteral("ExamDate"));
    examDate_->setFont(SongFont(10));
    examDate_->setCalendarPopup(true);
    examDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    examDate_->setMinimumDate(kNoExamDate);
    examDate_->setSpecialValueText(QStringLiteral("未设定"));
    // Typed digits count once the date is whole (Enter or leaving the box).
    examDate_->setKeyboardTracking(false);
    examDate_->setToolTip(QStringLiteral("考试那天；点右边的箭头打开日历"));
    // The filter lets eventFilter turn the calendar to today's month when it opens without an exam
    // day.
    examDate_->calendarWidget()->installEventFilter(this);
    auto *clearDate = new QPushButton(QStringLiteral("不设考试日期"));
    clearDate->setObjectName(QStringLiteral("ClearExamDate"));
    clearDate->setFont(SongFont(10));

    retention_ = new QSpinBox;
    retention_->setObjectName(QStringLiteral("DesiredRetention"));
    retention_->setFont(SongFont(10));
    // The spin box works in whole percents between the plan's lowest and highest retention.
    retention_->setRange(qRound(kLowestRetention * 100), qRound(kHighestRetention * 100));
    retention_->setSuffix(QStringLiteral("%"));
    retention_->setKeyboardTracking(false);
    retention_->setToolTip(QStringLiteral("复习时希望还记得的把握：越高，题目越早再来，要复习的也越多"));

    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("PlanSummary"));
    summary_->setFont(SongFont(10.5));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    dueView_ = MakeChartView(new QChart, QStringLiteral("ChartPlan"));
    forecastView_ = MakeChartView(new QChart, QStringLiteral("ChartForecast"));
    auto *assumption = new QLabel(PlanAssumption());
    assumption->setObjectName(QStringLiteral("PlanAssumption"));
    assumption->setFont(SongFont(9));
    assumption->setWordWrap(true);

    auto *controls = new QHBoxLayout;
    controls->addWidget(wordLabel(QStringLiteral("ExamDateLabel"), QStringLiteral("考试日期")));
    controls->addWidget(examDate_);
    controls->addWidget(clearDate);
    controls->addSpacing(24);
    controls->addWidget(wordLabel(QStringLiteral("RetentionLabel"), QStringLiteral("目标记忆率")));
    controls->addWidget(retention_);
    controls->addStretch();
    auto *charts = new QHBoxLayout;
    charts->addWidget(dueView_, 1);
    charts->addWidget(forecastView_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addLayout(controls);
    layout->addWidget(summary_);
    layout->addLayout(charts, 1);
    layout->addWidget(assumption);

    // The controls are filled and the charts first drawn before the signals are connected, so
    // showing the saved plan saves nothing.
    showPlan();
    redraw();
    connect(examDate_, &QDateEdit::dateChanged, this, &ReviewPlanTab::changeExamDate);
    // Clearing goes through setDate, so changeExamDate sees kNoExamDate and saves an empty date.
    connect(clearDate, &QPushButton::clicked, this, [this] { examDate_->setDate(kNoExamDate); });
    retentionPause_ = new QTimer(this);
    retentionPause_->setObjectName(QStringLiteral("RetentionPause"));
    retentionPause_->setSingleShot(true);
    retentionPause_->setInterval(700);
    // Each value change restarts the single-shot timer; only a value left alone for 700 ms reaches
    // changeRetention.
    connect(retention_, &QSpinBox::valueChanged, retentionPause_, qOverload<>(&QTimer::start));
    connect(retentionPause_, &QTimer::timeout, this, [this] { changeRetention(retention_->value()); });
}

void ReviewPlanTab::hideEvent(QHideEvent *event)
{
    // A retention chosen just before the tab or its window closes is kept too.
    if (retentionPause_->isActive()) {
        retentionPause_->stop();
        changeRetention(retention_->value());
    }
    QWidget::hideEvent(event);
}

bool ReviewPlanTab::eventFilter(QObject *watched, QEvent *event)
{
    // Without an exam day the calendar opens on this month, not on the year 2000.
    if (watched == examDate_->calendarWidget() && event->type() == QEvent::Show && examDate_->date() == kNoExamDate) {
        const QDate today = todayOf(state_);
        examDate_->calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QWidget::eventFilter(watched, event);
}

void ReviewPlanTab::changeExamDate(const QDate &shown)
{
    StudyPlan plan = state_.Plan;
    // The special date becomes an invalid QDate, the plan's form of no exam day; an unchanged date
    // returns without saving.
    plan.examDate = shown == kNoExamDate ? QDate() : shown;
    if (plan.examDate == state_.Plan.examDate)
        return;
    const QString problem = ExamDateProblem(plan.examDate, todayOf(state_));
    // An unacceptable date is reported and the controls are put back to the saved plan, without a
    // save.
    if (!problem.isEmpty()) {
        ShowInfo(this, state_.AppTitle, problem);
        showPlan();
        return;
    }
    if (save(plan))
        redraw();
}

void ReviewPlanTab::changeRetention(int percent)
{
    StudyPlan plan = state_.Plan;
    plan.desiredRetention = percent / 100.0;
    // A failed save has already reset the controls; the questions and charts stay as they were.
    if (!save(plan))
        return;
    // The due days follow from the retention: read them anew.
    try {
        questions_ = ReadPlanQuestions(state_);
    } catch (const DbError &e) {
        ShowFailure(this, state_.AppTitle, QStringLiteral("复习计划无法重新计算"), e.failure());
    }
    redraw();
}

// Returns whether ChangeStudyPlan succeeded; on failure it reports the error and puts the saved
// plan back in the controls.
bool ReviewPlanTab::save(const StudyPlan &plan)
{
    try {
        ChangeStudyPlan(state_, plan);
        return true;
    } catch (const DbError &e) {
        ShowFailure(this, state_.AppTitle, QStringLiteral("复习计划没有保存"), e.failure());
        showPlan();
        return false;
    }
}

void ReviewPlanTab::showPlan()
{
    // Blocking the signals keeps these setters from calling changeExamDate or restarting the
    // retention pause.
    const QSignalBlocker blockDate(examDate_);
    const QSignalBlocker blockRetention(retention_);
    examDate_->setDate(state_.Plan.examDate.isValid() ? state_.Plan.examDate : kNoExamDate);
    retention_->setValue(qRound(state_.Plan.desiredRetention * 100));
}

void ReviewPlanTab::redraw()
{
    const qint64 today = todayOf(state_).toJulianDay();
    const ReviewForecast forecast =
        ForecastReviews(state_.Plan.model(), questions_, today, PlanLastDay(state_.Plan, today));
    // The exam day counts as set only when the forecast actually runs to it; otherwise the
    // forecast chart shows today alone, without a legend.
    const bool examSet = state_.Plan.examDate.isValid() && forecast.lastDay == state_.Plan.examDate.toJulianDay();
    summary_->setText(PlanSummary(state_.Plan, forecast));
    // ReplaceChart deletes the previous chart, so each redraw builds both charts anew.
    ReplaceChart(dueView_, dueChart(forecast));
    ReplaceChart(forecastView_, forecastChart(forecast, captions_, examSet));
}

} // namespace tiku
