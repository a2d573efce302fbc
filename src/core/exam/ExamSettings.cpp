#include "exam/ExamSettings.h"

#include "session/Connections.h"
#include "session/SessionSetup.h"
#include "store/BankExamPlan.h"
#include "session/SessionState.h"
#include "store/NumberText.h"
#include "store/QuestionType.h"
#include "store/SettingsRecord.h"

#include <QRegularExpression>
#include <cmath>

namespace tiku {

namespace {

const std::array<QString, 5> kRowNames = {QStringLiteral("单项选择"), QStringLiteral("多项选择"),
                                          QStringLiteral("判断选择"), QStringLiteral("计 算 题"),
                                          QStringLiteral("综 合 题")};
// To the nearest whole number, halves to the even one.
int rounded(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A box is saved only as it reads: a time or count of digits alone, points of digits with at
// most one decimal point. "-8", "1e9", "0x1", "." or "4.6" questions are refused, never turned
// into another number.
std::optional<double> exactNumber(const QString &text, bool decimals)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression decimalNumber(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    if (!(decimals ? decimalNumber : wholeNumber).match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

QString notANumber(const QString &box, const QString &text, bool decimals)
{
    if (text.isEmpty())
        return QStringLiteral("%1没有填写，请重新调整！").arg(box);
    return QStringLiteral("%1“%2”不正确：这里只能填写%3，请重新调整！")
        .arg(box, text, decimals ? QStringLiteral("数字（如 1 或 1.5）") : QStringLiteral("整数（如 0、16）"));
}

// Shortest form of a double, as far as the product of two short numbers needs.
QString doubleText(double v)
{
    return QString::number(v, 'g', 15);
}

} // namespace

double LeadingNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool digits = false;
    while (i < text.size() && isDigit(text[i]))
        ++i, digits = true;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, digits = true;
    }
    return digits ? text.mid(start, i - start).toDouble() : 0.0;
}

PlanSummary RefreshPlanSummary(const ExamSettingsBoxes &boxes)
{
    PlanSummary summary;
    double countSum = 0;
    for (int t = 0; t < 5; ++t) {
        const double count = LeadingNumber(boxes.counts[t]);
        const double product = count * LeadingNumber(boxes.points[t]);
        countSum += count;
        summary.totalPoints = static_cast<float>(double(summary.totalPoints) + product);
        summary.rows[t] = kRowNames[t] + QStringLiteral("共") + kBoxBlanks + QStringLiteral("题，每题") + kBoxBlanks
                          + QStringLiteral("分，共 ") + doubleText(product) + QStringLiteral(" 分");
    }
    summary.totalCount = rounded(countSum);
    summary.total =
        QStringLiteral("共 %1 题，合计 %2 分").arg(summary.totalCount).arg(ShortestRealText(summary.totalPoints));
    return summary;
}

KeyVerdict FilterKey(int textNumber, QChar key, const QString &current)
{
    if (key == QChar(u'\b') || textNumber == 11)
        return KeyVerdict::Enter;
    if (isDigit(key))
        return KeyVerdict::Enter;
    const bool pointsBox = textNumber >= 7;
    if (pointsBox && key == u'.')
        return current.contains(u'.') ? KeyVerdict::Beep : KeyVerdict::Enter;
    return KeyVerdict::Drop;
}

QString LimitedCount(const QString &text, int available)
{
    return LeadingNumber(text) > available ? QString::number(available) : text;
}

ExamSettingsBoxes BoxesFromState(const SessionState &s)
{
    ExamSettingsBoxes boxes;
    boxes.minutes = QString::number(s.ExamMinutes);
    boxes.submitAfter = QString::number(s.SubmitAfterMinutes);
    for (int t = 0; t < 5; ++t) {
        boxes.counts[t] = QString::number(s.PlanCount[t]);
        boxes.points[t] = ShortestRealText(s.TypePoints[t]);
    }
    return boxes;
}

int PenaltyOption(float judgePenalty)
{
    for (int i = 0; i < 3; ++i)
        if (judgePenalty == kPenalties[i])
            return i;
    return 0;
}

float PenaltyOfOption(int option)
{
    return kPenalties.at(option);
}

ExamSettingsBoxes PresetBoxes(int preset)
{
    const ExamPlan plan = ExamPreset(preset);
    ExamSettingsBoxes boxes;
    boxes.minutes = QString::number(plan.Tt);
    boxes.submitAfter = QString::number(plan.Tj);
    for (int t = 0; t < 5; ++t) {
        boxes.counts[t] = QString::number(plan.MN[t]);
        boxes.points[t] = ShortestRealText(plan.DF[t]);
    }
    return boxes;
}

QString PresetMessage(int preset)
{
    return QStringLiteral("已恢复成默认%1，保存后更新！").arg(preset);
}

ExamSettingsReading ReadExamSettingsBoxes(const ExamSettingsBoxes &boxes, float penalty)
{
    ExamSettingsReading reading;
    ExamPlan &plan = reading.plan;
    std::array<double, 12> numbers{};
    const std::array<const QString *, 12> texts = {
        &boxes.minutes,   &boxes.submitAfter, &boxes.counts[0], &boxes.counts[1], &boxes.counts[2], &boxes.counts[3],
        &boxes.counts[4], &boxes.points[0],   &boxes.points[1], &boxes.points[2], &boxes.points[3], &boxes.points[4]};
    for (int i = 0; i < 12; ++i) {
        const bool decimals = i >= 7;
        const std::optional<double> v = exactNumber(*texts[i], decimals);
        if (!v) {
            const QString box = i == 0   ? QStringLiteral("考试时间")
                                : i == 1 ? QStringLiteral("允许交卷的时间")
                                         : questionTypeName(kQuestionTypes[(i - 2) % 5])
                                               + (decimals ? QStringLiteral("的每题分数") : QStringLiteral("的题数"));
            reading.problem = notANumber(box, *texts[i], decimals);
            return reading;
        }
        numbers[i] = *v;
    }
    if (!ExamMinutesInRange(numbers[0]) || !SubmitAfterInRange(numbers[1], numbers[0])) {
        reading.problem = QStringLiteral("考试时间设置不正确，请重新调整！");
        return reading;
    }
    for (int t = 0; t < 5; ++t)
        if (!PlannedInRange(t, numbers[2 + t])) {
            reading.problem = QStringLiteral("题量设置超过题库限制，请重新调整！");
            return reading;
        }
    for (int t = 0; t < 5; ++t)
        if (!PointsInRange(numbers[7 + t])) {
            reading.problem = QStringLiteral("每题分数应在 0 到 %1 分之间，请重新调整！").arg(kMostPoints);
            return reading;
        }
    plan.Tt = int(numbers[0]);
    plan.Tj = int(numbers[1]);
    for (int t = 0; t < 5; ++t) {
        plan.MN[t] = int(numbers[2 + t]);
        plan.DF[t] = float(numbers[7 + t]);
    }
    plan.QF = penalty;
    return reading;
}

void SaveExamSettings(const ExamPlan &plan, SessionState &s)
{
    if (KeepsOwnExamPlan(s.Bank.code)) {
        DbConnection scores(ScoreDbPath(s));
        WriteBankExamPlan(scores, s.Bank.code, plan);
        ApplyExamPlan(plan, s);
        return;
    }
    OpenScoreDb(s);
    try {
        SettingsRecord record = ReadSettingsRecord(*s.ScoreConn);
        record.Tt = plan.Tt;
        record.Tj = plan.Tj;
        record.MN = plan.MN;
        record.DF = plan.DF;
        record.QF = plan.QF;
        AppendSettingsRecord(*s.ScoreConn, record);
        CloseScoreDb(s);
        ApplyExamPlan(plan, s);
    } catch (...) {
        CloseScoreDb(s);
        throw;
    }
}

} // namespace tiku
