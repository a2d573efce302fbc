#pragma once
// The exam settings form without widgets: the texts of its boxes, what they add up to,
// which keys they take, the presets, the checks and the save.

#include "store/ExamPlanLimits.h"

#include <QString>
#include <array>

namespace tiku {

struct SessionState;

// The texts of the twelve boxes: Text1 (minutes), Text2 (submit after), the count boxes
// Text3 … Text6, Text11 and the points boxes Text7 … Text10, Text12, in type order.
struct ExamSettingsBoxes {
    QString minutes;
    QString submitAfter;
    std::array<QString, 5> counts;
    std::array<QString, 5> points;
    bool operator==(const ExamSettingsBoxes &) const = default;
};

// The longest leading part of `text` that forms a decimal number ("1.5分" → 1.5, "1.2.3" → 1.2);
// empty or non-numeric text is 0.
double LeadingNumber(const QString &text);

struct PlanSummary {
    // The row sentences, whose blanks the boxes cover, in type order.
    std::array<QString, 5> rows;
    QString total;
    int totalCount = 0;
    float totalPoints = 0;
};
PlanSummary RefreshPlanSummary(const ExamSettingsBoxes &boxes);

// The six blanks of a sentence that a box covers.
inline const QString kBoxBlanks = QStringLiteral("      ");
// Label1 of the settings form.
inline const QString kTimeSentence = QStringLiteral("考试时间共      分钟，      分钟后允许交卷");

enum class KeyVerdict { Enter, Drop, Beep };
// What a key typed into box TextN (N = 1 … 12) does to `current`; Backspace always passes.
KeyVerdict FilterKey(int textNumber, QChar key, const QString &current);

// A count box's text after the count limit: the bank's number when the text asks for more.
QString LimitedCount(const QString &text, int available);

ExamSettingsBoxes BoxesFromState(const SessionState &s);

// The deduction options: 0 → "0分", 1 → "1分", 2 → "0.5分". A penalty of no option selects "0分".
int PenaltyOption(float judgePenalty);
float PenaltyOfOption(int option);

// "默认1" (1) and "默认2" (2): the boxes, with the deduction at "0分", and what the form then says.
ExamSettingsBoxes PresetBoxes(int preset);
QString PresetMessage(int preset);

// The plan exactly as the boxes read, with the deduction `penalty`; or why it cannot be saved:
// a box that is not plainly a number, or a value out of range (ExamPlanLimits).
struct ExamSettingsReading {
    ExamPlan plan;
    QString problem; // "" when the plan can be saved
};
ExamSettingsReading ReadExamSettingsBoxes(const ExamSettingsBoxes &boxes, float penalty);
inline const QString kExamSettingsSaved = QStringLiteral("已保存修改并更新参数！");
// Writes `plan` (as ReadExamSettingsBoxes gives it) as the chosen bank's: the new last settings row
// for the bank of this build, the bank's own plan for any other; then into the session. Throws
// DbError, with the session unchanged.
void SaveExamSettings(const ExamPlan &plan, SessionState &s);

} // namespace tiku
