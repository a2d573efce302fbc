/*
 * The exam board, a view over a TestSession that it shares with the result screen. The constructor
 * builds the QuestionPanel, the navigation buttons, the two check boxes, the auto-advance timer
 * and the countdown, in that order. A choice lives only on the panel until a move, a toggle of
 * "显答案" or a hand-in passes panel_->shownAnswer() to the session. Redrawing a question reads the
 * given answer back from the session. The countdown enables "交卷" and hands the paper in at
 * time-up, and the close box also leads to a hand-in. Once the paper is in, "显答案" appears and
 * reviewQuestion walks the paper from the result screen.
 */
#include "exam/TestBoard.h"

#include "appearance/Fonts.h"
#include "boards/QuestionPanel.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "practice/PracticeRules.h"
#include "session/SessionState.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace tiku {

namespace {
// Choice and true/false questions under a small pane, the header line clear of the question
// panel; case questions have the large one.
constexpr QuestionPanel::PaneLayout kChoicePane{2075.468, 2265, 2255, 4320, 4965, false};

// Maps the digits '1' to '5' to option indexes 0 to 4, so '3' gives 2. Any other character falls
// outside 0..4, and callers skip it.
int optionIndex(QChar digit)
{
    return digit.unicode() - u'1';
}
} // namespace

TestBoard::TestBoard(SessionState &state, std::shared_ptr<TestSession> resumed)
    : BoardFrame(state, BoardKind::Formcsdt),
      session_(resumed ? std::move(resumed) : std::make_shared<TestSession>(state))
{
    // The start of the test, also for a paper taken up again.
    opened_ = state.Clock->now().addSecs(session_->remainingSeconds() - session_->totalSeconds());
    // Created before createControls, which connects to the panel's signals.
    panel_ = new QuestionPanel(*this, state_, true);
    createControls();
    setTextLabels([this] { return panel_->textLabels(); });
    // An option key acts like a click on the option text, auto-advance included.
    installAnswerKeys([this](int i) { optionTextClicked(i); }, [this] { leave(TestSession::Move::Previous); },
                      [this] { leave(TestSession::Move::Next); });
    connect(clockTimer(), &QTimer::timeout, this, &TestBoard::countdownTick);
    clockText()->setText(QStringLiteral("剩余时间 ") + ClockText(session_->remainingSeconds()));
    setExplanationRoomFree(true); // nothing is explained before the hand-in
    nextButton_->setFocus();
}

void TestBoard::createControls()
{
    connect(panel_, &QuestionPanel::optionTextClicked, this, &TestBoard::optionTextClicked);
    connect(panel_, &QuestionPanel::optionButtonClicked, this, &TestBoard::chooseOption);
    connect(panel_, &QuestionPanel::tickBoxClicked, this, &TestBoard::tickBoxClicked);
    connect(panel_, &QuestionPanel::markToggled, this, [this](bool marked) {
        // A failed save of the mark is only reported.
        if (const std::optional<Failure> failure = session_->setMarked(marked))
            ShowFailure(this, state_.AppTitle, QStringLiteral("标记没有保存到题库"), *failure);
    });

    firstButton_ = makeButton("Command6", QStringLiteral("第一题"));
    previousButton_ = makeButton("Command1", QStringLiteral("上一题"));
    nextButton_ = makeButton("Command2", QStringLiteral("下一题"));
    lastButton_ = makeButton("Command5", QStringLiteral("最末题"));
    handInButton_ = makeButton("Command3", QStringLiteral("交卷"));
    // Stays disabled until showHandInAllowed, whose call comes from a countdown tick allowing it;
    // until then the tooltip tells when.
    handInButton_->setEnabled(false);
    handInButton_->setToolTip(handInHint());
    connect(firstButton_, &QPushButton::clicked, this, [this] { leave(TestSession::Move::First); });
    connect(previousButton_, &QPushButton::clicked, this, [this] { leave(TestSession::Move::Previous); });
    connect(nextButton_, &QPushButton::clicked, this, [this] { leave(TestSession::Move::Next); });
    connect(lastButton_, &QPushButton::clicked, this, [this] { leave(TestSession::Move::Last); });
    connect(handInButton_, &QPushButton::clicked, this, &TestBoard::handIn);

    autoAdvanceBox_ = makeCheck("Check2", QStringLiteral("自翻页"), SongFont(12));
    showAnswersBox_ = makeCheck("Check3", QStringLiteral("显答案"), SongFont(12));
    // Hidden until handIn shows it, so answers cannot be shown before the paper is in.
    showAnswersBox_->hide();
    connect(showAnswersBox_, &QCheckBox::toggled, this, &TestBoard::showAnswersToggled);

    autoAdvanceTimer_ = new QTimer(this);
    autoAdvanceTimer_->setObjectName("Timer2");
    // Single-shot, and start() restarts a running timer, so each further click within the interval
    // postpones the move.
    autoAdvanceTimer_->setSingleShot(true);
    connect(autoAdvanceTimer_, &QTimer::timeout, this, [this] { leave(TestSession::Move::Next); });
}

void TestBoard::ShowTestQuestion()
{
    showQuestion(true);
}

void TestBoard::RefreshTestQuestion()
{
    showQuestion(false);
}

void TestBoard::showQuestion(bool withPicture)
{
    // Nothing is drawn once the session is finished or not at a question.
    if (session_->finished() || !session_->atQuestion())
        return;
    try {
        showQuestion(session_->question(), withPicture);
    } catch (const DbError &e) {
        // A damaged bank file: the paper is handed in with the answers it has, as 交卷 does.
        ShowFailure(this, state_.AppTitle, QStringLiteral("这道题无法从题库中读出，试卷按已作的答案交卷"), e.failure());
        handIn();
    }
}

void TestBoard::showQuestion(const QuestionRecord &q, bool withPicture)
{
    // The picture is shown before the type check, so a question without a type still gets its
    // picture.
    if (withPicture)
        panel_->showPicture();
    if (!q.type)
        return;
    // Self-assessed types use the large case pane, and every other type uses kChoicePane.
    panel_->layOutPane(isSelfAssessed(*q.type) ? QuestionPanel::kCasePane : kChoicePane);
    panel_->showQuestion(q);
    restoreAnswer(q);
    // This runs after restoreAnswer, so an option both chosen and correct ends up in the key
    // colour.
    if (showAnswersBox_->isChecked())
        showAnswers(q);
}

// The stored answer put back as chosen, without recording anything.
void TestBoard::restoreAnswer(const QuestionRecord &q)
{
    // For a given answer "13", options 0 and 2 are ticked on a multiple-choice question and
    // selected otherwise, and each takes the chosen colour.
    for (QChar digit : session_->givenAnswer()) {
        const int index = optionIndex(digit);
        if (index < 0 || index > 4)
            continue;
        if (*q.type == QuestionType::MultipleChoice)
            panel_->setTicked(index, true);
        else
            panel_->selectOption(index);
        panel_->setOptionBackground(index, state_.ColorScheme.YXcolor);
    }
}

void TestBoard::showAnswers(const QuestionRecord &q)
{
    // Each key digit in range paints its option DDcolor, and the key also heads the explanation
    // text.
    const QString key = session_->key();
    for (QChar digit : key)
        if (const int index = optionIndex(digit); index >= 0 && index <= 4)
            panel_->setOptionBackground(index, state_.ColorScheme.DDcolor);
    panel_->setExplanation(AnswerAndExplanation(key, q.explanation, q.point));
}

void TestBoard::chooseOption(int index)
{
    // All backgrounds are reset first, so only the newly chosen option carries YXcolor.
    panel_->resetOptionBackgrounds();
    panel_->setOptionBackground(index, state_.ColorScheme.YXcolor);
}

void TestBoard::tickBoxClicked(int index)
{
    // A ticked box takes the chosen colour, and an unticked one returns to TBcolor.
    panel_->setOptionBackground(index, panel_->ticked(index) ? state_.ColorScheme.YXcolor : state_.ColorScheme.TBcolor);
}

void TestBoard::optionTextClicked(int index)
{
    // Clicks on options the panel does not show are ignored.
    if (session_->finished() || !session_->atQuestion() || !panel_->optionShown(index))
        return;
    if (panel_->answersWithTicks()) {
        panel_->setTicked(index, !panel_->ticked(index));
        tickBoxClicked(index);
    } else {
        panel_->selectOption(index);
        chooseOption(index);
    }
    // Without auto-advance, focus goes to "下一题" and the board stays on the question.
    if (!autoAdvanceBox_->isChecked()) {
        nextButton_->setFocus();
        return;
    }
    const std::optional<QuestionType> type = session_->question().type;
    // Single-choice and true/false questions move on after 500 ms; other types wait 2000 ms,
    // leaving time to tick more options.
    const bool quick = type == QuestionType::SingleChoice || type == QuestionType::TrueFalse;
    autoAdvanceTimer_->setInterval(quick ? 500 : 2000);
    autoAdvanceTimer_->start();
}

void TestBoard::leave(TestSession::Move move)
{
    // Stopped first, so an auto-advance still pending cannot move a second time after this move.
    autoAdvanceTimer_->stop();
    if (session_->finished() || !session_->atQuestion())
        return;
    // The answer shown goes to the session together with the move, and the session decides the
    // next question.
    session_->leave(move, panel_->shownAnswer());
    ShowTestQuestion();
    tellKeepFailure();
}

void TestBoard::tellKeepFailure()
{
    if (const std::optional<Failure> failure = session_->takeKeepFailure())
        ShowFailure(this, state_.AppTitle,
                    QStringLiteral("答案没有存入成绩文件（考试照常进行，但程序中断时无法接着考）"), *failure);
}

void TestBoard::showAnswersToggled()
{
    // Recorded before the redraw, because the redraw restores the answer from the session and
    // would otherwise lose the choice shown.
    session_->record(panel_->shownAnswer());
    if (showAnswersBox_->isChecked())
        RefreshTestQuestion();
    else
        panel_->setExplanation(QString());
}

void TestBoard::handIn()
{
    // Returns only when the session is finished. A paper already handed in but not finished runs
    // again, and that is how a review returns to the result screen.
    if (session_->finished())
        return;
    showAnswersBox_->show();
    setExplanationRoomFree(false);
    autoAdvanceTimer_->stop();
    // The shown answer of the current question goes in with the paper. A save failure is only
    // reported, because the paper counts as handed in either way.
    const HandInResult result = session_->handIn(panel_->shownAnswer());
    if (result.saveFailure)
        ShowFailure(this, state_.AppTitle,
                    QStringLiteral("本次考试的答题记录没有保存到题库（试卷已经交上，成绩照常评定）"),
                    *result.saveFailure);
    showHandInAllowed();
    tellKeepFailure();
    // Tells the owner to show the result screen or bring it to the front.
    emit handedIn();
}

void TestBoard::reviewQuestion(int position)
{
    session_->review(position);
    ShowTestQuestion();
}

void TestBoard::countdownTick()
{
    // The clock stops for good once the session is finished.
    if (session_->finished()) {
        clockTimer()->stop();
        return;
    }
    const CountdownTick tick = session_->tick();
    clockText()->setText(tick.text);
    if (tick.handInAllowed)
        showHandInAllowed();
    // While a message box waits for the user, the paper goes in at the first tick after it.
    if (!tick.timeUp || QApplication::activeModalWidget())
        return;
    // The timer stops before the hand-in, so no later tick hands in again.
    clockTimer()->stop();
    handIn();
}

QString TestBoard::handInHint() const
{
    // The minutes are whole, so a delay of 1800 s gives 30. With opened_ at 09:00:00 the time
    // shown is 09:30:01, the first second at which hand-in is allowed.
    const int delay = session_->submitAfterSeconds();
    return QStringLiteral("开考 %1 分钟后可以交卷（%2 起）")
        .arg(delay / 60)
        .arg(opened_.addSecs(delay + 1).time().toString(QStringLiteral("HH:mm:ss")));
}

void TestBoard::showHandInAllowed()
{
    handInButton_->setEnabled(true);
    handInButton_->setToolTip(QString());
}

void TestBoard::closeEvent(QCloseEvent *event)
{
    // The program's own close (the test has ended, or the program ends) goes through.
    if (!event->spontaneous() || session_->finished()) {
        event->accept();
        return;
    }
    // The close box: the board stays loaded, under the result screen once the paper is in.
    event->ignore();
    // Handed in but still open: the close box returns to the result screen.
    if (session_->handedIn()) {
        handIn(); // a review goes back to the result screen
        return;
    }
    if (!session_->handInAllowed()) {
        ShowInfo(this, state_.AppTitle, QStringLiteral("还不能交卷：") + handInHint() + QStringLiteral("。"));
        return;
    }
    // The handedIn check after the question keeps a paper that is already in from being handed in
    // a second time.
    if (AskOkCancel(this, state_.AppTitle, QStringLiteral("关闭窗口就是交卷。确定现在交卷吗？"))
        && !session_->handedIn())
        handIn();
}

BoardParts TestBoard::parts() const
{
    return {*panel_, {autoAdvanceBox_, showAnswersBox_}, {}, nullptr};
}

void TestBoard::layOutQuestion()
{
    // panel_ is still null until the constructor creates it.
    if (panel_)
        panel_->relayOut();
}

} // namespace tiku
