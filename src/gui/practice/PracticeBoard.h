#pragma once
// The practice board: one question at a time, judged at once, with the answer history
// written into the bank, redo passes over what is not yet right, and the score row at the end.

#include "appearance/BoardFrame.h"
#include "practice/PracticeJudge.h"
#include "store/QuestionType.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tiku {

class ClickableLabel;
class Navigator;
class ScrollingLabel;

class PracticeBoard : public BoardFrame {
    Q_OBJECT
public:
    PracticeBoard(SessionState &state, Navigator &navigator);

    // Shows the current row of QuestionRs.
    void ShowPracticeQuestion();
    // Ends the session: score row, connections released, back to the main menu.
    void FinishPractice();

protected:
    // Creates the controls of `kind`; the board is ready once completeLoad() has run.
    PracticeBoard(SessionState &state, Navigator &navigator, BoardKind kind);
    void completeLoad();
    // The true/false display with other option texts (also the self-assessment of case questions).
    void showTwoChoices(const QString &first, const QString &second);

    void tick() override;
    std::vector<QWidget *> textLabels() const override;
    void closeEvent(QCloseEvent *event) override;

    // Shows a question of a type this board knows; false for a type it does not.
    virtual bool showQuestionOfType(int type);
    // The type name and the question's answer history in the header line.
    void showHeader(QuestionType type);

    Navigator &navigator_;
    PracticeJudge judge_;
    QLabel *label6_, *label10_, *label5_, *label8_, *label11_, *label12_;
    ScrollingLabel *label2_, *label4_;
    std::array<ClickableLabel *, 5> label3_{};
    std::array<QRadioButton *, 5> option1_{};
    std::array<QCheckBox *, 5> check1_{};
    QButtonGroup *radios_;
    QCheckBox *check2_, *check3_, *check4_, *check5_;
    QComboBox *combo1_, *combo2_;
    QPushButton *command1_, *command2_, *command3_, *command4_;
    ClickableLabel *label9_, *label13_, *image1_;
    QTimer *timer2_, *timer3_;
    int ElapsedSeconds = 0;
    int FirstRightRate = 0;

private:
    void createControls(BoardKind kind);
    void beginQuestion();
    QString beginOptions(bool withRadios);
    void restoreChoice(const QString &answer);
    void showChoiceRows(int count, bool withRadios);
    void judgeChoice(int index);
    void setOptionBackground(int index, uint32_t bgr);
    void playVerdict(bool right);
    void showVerdictMarks(bool right);
    void showRate();
    QString explanation();
    QString currentKey() const;
    void stopAnswerTimers();
    void afterAnswer();
    void reportSaveFailure(const std::exception &e);
    void ShowSingleChoice();
    void ShowMultipleChoice();
    void ShowTrueFalse();
    void optionTextClicked(int index);
    void tickBoxClicked(int index);
    void confirmMultipleChoice();
    void previousQuestion();
    void nextQuestion();
    void endOfPass();
    void submit();
    void markChanged(bool marked);
    void openUnavailable();
    void startCalculator();
    void installKeys();
    void endSession();
};

} // namespace tiku
