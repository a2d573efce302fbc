#pragma once
// The practice boards: Formlxty for choice and true/false questions, Formlxdt with the
// picture pane when calculation or comprehensive questions are included. They show the
// practice session's question, judge through it, and offer the redo pass at the end of a pass.

#include "boards/BoardFrame.h"
#include "practice/PracticeSession.h"
#include "store/ColorScheme.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tiku {

class ClickableLabel;
class QuestionPanel;

class PracticeBoard final : public BoardFrame {
    Q_OBJECT
public:
    // Formlxdt when the session holds case questions (UsePictureBoard), else Formlxty.
    explicit PracticeBoard(SessionState &state);

    // Shows the current question of the session.
    void ShowPracticeQuestion();
    // Ends the session: score row, connections released; then finished().
    void FinishPractice();
    bool sessionEnded() const { return session_.finished(); }
    const PracticeSession &session() const { return session_; }
    // Back from the question editor after a save: the question shown afresh, with this pass's verdict against the new
    // key.
    void refreshAfterQuestionEdit();
    // Back from the colour editor: repainted with the session's scheme, option states kept.
    void refreshAfterColorEdit();

signals:
    void finished();
    // The links; the board is to be hidden under the editor and shown again when it is left.
    void questionEditRequested();
    void colorEditRequested();

protected:
    BoardParts parts() const override;
    void closeEvent(QCloseEvent *event) override;
    void layOutQuestion() override;

private:
    void createControls();
    void installKeys();
    bool withPane() const;
    void showVerdictMarks(bool right);
    void playVerdict(bool right);
    void showRate();
    void showExplanation();
    void reportSaveFailure(const std::optional<Failure> &failure);
    void showPracticeQuestion(const QuestionRecord &q);
    void endOnUnreadableQuestion(const Failure &failure);
    void restoreAnswer(const QuestionRecord &q);
    void judgeChoice(int index);
    void optionTextClicked(int index);
    void tickBoxClicked(int index);
    void confirmMultipleChoice();
    void afterAnswer();
    void stopAnswerTimers();
    void previousQuestion();
    void nextQuestion();
    void endOfPass();
    void submit();
    void markToggled(bool marked);
    void openEditor(bool colours);
    void tick();

    PracticeSession session_;
    QuestionPanel *panel_ = nullptr;
    bool caseOnDisplay_ = false;
    QLabel *rateLabel_, *rightMark_, *wrongMark_;
    QCheckBox *autoAdvanceBox_, *autoConfirmBox_, *soundBox_;
    QComboBox *autoAdvanceSeconds_, *autoConfirmSeconds_;
    QPushButton *previousButton_, *nextButton_, *confirmButton_, *submitButton_;
    ClickableLabel *editQuestionLink_, *editColorsLink_;
    QTimer *autoAdvanceTimer_, *autoConfirmTimer_;
    ColorScheme schemeBeforeEdit_;
};

} // namespace tiku
