#pragma once
// What the exam notice says about the plan, and the limiting of the plan to the bank that
// precedes it. No widgets: the notice shows these texts.

#include <QString>
#include <array>

namespace tiku {

struct SessionState;

struct ExamNoticeText {
    QString subject;
    QString time;
    // One line per type, in type order; an absent type's line is not shown.
    std::array<QString, 5> typeLines;
    // The place of each shown line among the type lines (0 = first), -1 when not shown:
    // the lines below an absent type move up.
    std::array<int, 5> typeSlot{};
    QString total;
};

// Cuts each type's PlanCount down to what the bank offers (BankTypeCount). The settings record keeps its values.
void LimitPlanToBank(SessionState &s);
ExamNoticeText ExamNoticeLines(const SessionState &s);

// The mock exam is about to start: false when the plan holds no question at all. Otherwise the
// session title carries "全真模拟" (once) and TotalPlanned is the plan's sum.
bool StartMockExam(SessionState &s);

} // namespace tiku
