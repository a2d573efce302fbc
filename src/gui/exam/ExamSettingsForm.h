#pragma once
// The exam settings (全真模拟考试设置): duration, submission delay, and per type the number of
// questions and the points, as sentences whose blanks are boxes; the true/false deduction;
// two presets; saving into the settings record.

#include "exam/ExamSettings.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QLineEdit;

namespace tiku {

class BlankSentenceLabel;

struct SessionState;

class ExamSettingsForm : public QWidget {
    Q_OBJECT
public:
    explicit ExamSettingsForm(SessionState &state);

signals:
    // "返回", or the close box.
    void backRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *addBox(QWidget *parent, int textNumber);
    void hideAbsentTypes();
    void countChanged(int typeIndex);
    void refreshPlanSummary();
    ExamSettingsBoxes boxes() const;
    void fill(const ExamSettingsBoxes &boxes);
    void applyPreset(int preset);
    void save();

    SessionState &state_;
    float chosenPenalty_ = 0;
    QLineEdit *minutes_ = nullptr;
    QLineEdit *submitAfter_ = nullptr;
    std::array<QLineEdit *, 5> counts_{};
    std::array<QLineEdit *, 5> points_{};
    std::array<BlankSentenceLabel *, 5> rows_{};
    QWidget *penaltyLine_ = nullptr;
    QButtonGroup *penaltyGroup_ = nullptr;
    BlankSentenceLabel *total_ = nullptr;
};

} // namespace tiku
