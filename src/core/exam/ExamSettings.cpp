#include "exam/ExamSettings.h"

#include "session/Connections.h"
#include "session/SessionState.h"
#include "store/NumberText.h"
#include "store/SettingsRecord.h"

#include <cmath>

namespace tiku {

namespace {

const std::array<QString, 5> kRowNames = {QStringLiteral("单项选择"), QStringLiteral("多项选择"), QStringLiteral("判断选择"),
                                          QStringLiteral("计 算 题"), QStringLiteral("综 合 题")};
// Above these counts the bank's own limits are exceeded; the comprehensive count has none.
constexpr std::array<int, 4> kMostQuestions = {100, 60, 100, 40};
constexpr std::array<float, 3> kPenalties = {0.0f, 1.0f, 0.5f};

// To the nearest whole number, halves to the even one.
int rounded(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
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
    summary.total = QStringLiteral("共 %1 题，合计 %2 分").arg(summary.totalCount).arg(ShortestRealText(summary.totalPoints));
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
    if (preset == 1)
        return {"150", "0", {"16", "10", "0", "0", "4"}, {"1", "2", "1", "0", "16"}};
    return {"90", "0", {"40", "30", "0", "0", "0"}, {"1", "1", "1", "0", "0"}};
}

QString PresetMessage(int preset)
{
    return QStringLiteral("已恢复成默认%1，保存后更新！").arg(preset);
}

QString ExamSettingsProblem(const ExamSettingsBoxes &boxes)
{
    const double minutes = LeadingNumber(boxes.minutes);
    if (minutes < 3 || minutes < LeadingNumber(boxes.submitAfter))
        return QStringLiteral("考试时间设置不正确，请重新调整！");
    for (int t = 0; t < 4; ++t)
        if (LeadingNumber(boxes.counts[t]) > kMostQuestions[t])
            return QStringLiteral("题量设置超过题库限制，请重新调整！");
    return {};
}

void SaveExamSettings(const ExamSettingsBoxes &boxes, float penalty, SessionState &s)
{
    OpenScoreDb(s);
    try {
        SettingsRecord record = ReadSettingsRecord(*s.ScoreConn);
        record.Tt = rounded(LeadingNumber(boxes.minutes));
        record.Tj = rounded(LeadingNumber(boxes.submitAfter));
        for (int t = 0; t < 5; ++t) {
            record.MN[t] = rounded(LeadingNumber(boxes.counts[t]));
            record.DF[t] = static_cast<float>(LeadingNumber(boxes.points[t]));
        }
        record.QF = penalty;
        AppendSettingsRecord(*s.ScoreConn, record);
        CloseScoreDb(s);
        s.ExamMinutes = record.Tt;
        s.SubmitAfterMinutes = record.Tj;
        s.PlanCount = record.MN;
        s.TypePoints = record.DF;
        s.JudgePenalty = record.QF;
    } catch (...) {
        CloseScoreDb(s);
        throw;
    }
}

} // namespace tiku
