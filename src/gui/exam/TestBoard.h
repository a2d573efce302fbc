#pragma once
// The test board Formcsdt, for chapter tests and mock exams alike: the paper answered without
// feedback under a countdown, handed in (by "交卷", by the end of the countdown or by the close
// box), then reviewed from the result screen with the answers on request. A view over TestSession.

#include "boards/BoardFrame.h"
#include "exam/TestSession.h"

#include <QDateTime>
#include <memory>

class QCheckBox;
class QPushButton;

namespace tiku {

class QuestionPanel;

class TestBoard final : public BoardFrame {
    Q_OBJECT
public:
    // On the paper just opened by a builder, the countdown starting with the board; or on `resumed`,
    // a paper reopened after the program was cut off.
    explicit TestBoard(SessionState &state, std::shared_ptr<TestSession> resumed = nullptr);

    // Shows the current question with its picture.
    void ShowTestQuestion();
    // Shows the current question again, with the answers when "显答案" is ticked, the picture kept.
    void RefreshTestQuestion();
    // Hands the paper in and asks for the result screen; the countdown goes on.
    void handIn();
    // From the result screen: the question at `position` (1-based) on the board.
    void reviewQuestion(int position);

    // Shared with the result screen, which ends the test.
    const std::shared_ptr<TestSession> &session() const { return session_; }

signals:
    // The paper is handed in: the result screen is to be shown, or brought to the front.
    void handedIn();

protected:
    BoardParts parts() const override;
    void closeEvent(QCloseEvent *event) override;
    void layOutQuestion() override;

private:
    void createControls();
    void showQuestion(bool withPicture);
    void showQuestion(const QuestionRecord &q, bool withPicture);
    void restoreAnswer(const QuestionRecord &q);
    void showAnswers(const QuestionRecord &q);
    void chooseOption(int index);
    void tickBoxClicked(int index);
    void optionTextClicked(int index);
    void leave(TestSession::Move move);
    void showAnswersToggled();
    void countdownTick();
    // When "交卷" becomes possible, as the clock on the wall will show it.
    QString handInHint() const;
    void showHandInAllowed();
    // Once: the paper could not be kept in score.dat.
    void tellKeepFailure();

    std::shared_ptr<TestSession> session_;
    QuestionPanel *panel_ = nullptr;
    QCheckBox *autoAdvanceBox_, *showAnswersBox_;
    QPushButton *firstButton_, *previousButton_, *nextButton_, *lastButton_, *handInButton_;
    QTimer *autoAdvanceTimer_;
    QDateTime opened_;
};

} // namespace tiku
