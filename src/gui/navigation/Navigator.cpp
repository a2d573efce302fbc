/*
 * Decides which screen is on show and wires each screen's signals to the next step. Screens sit on
 * a stack of QPointers: replaceAll starts a new stack for the main menu, the chapter selection and
 * the practice and test boards; push covers the top with an editor, notice or result screen and
 * hides the one below; pop returns to it; replaceTop swaps the top for another. Every screen works
 * on the one SessionState, and the session builders fill it before a board is made. The first main
 * menu also looks for a paper left by an interrupted exam, and the score history lives outside the
 * stack as a single window.
 */
#include "navigation/Navigator.h"

#include "errors/FailureWords.h"

#include "boards/ColorSchemeEditor.h"
#include "authoring/QuestionEditor.h"
#include "builders/MockPaperDraw.h"
#include "builders/TestBuilder.h"
#include "exam/PaperRecovery.h"
#include "exam/ResultScreen.h"
#include "exam/ResumeQuestion.h"
#include "exam/ExamNotice.h"
#include "exam/ExamSettingsForm.h"
#include "exam/ScoreHistoryForm.h"
#include "exam/TestBoard.h"
#include "navigation/ChapterSelection.h"
#include "navigation/MainMenu.h"
#include "navigation/WelcomeScreen.h"
#include "platform/FailureMessage.h"
#include "platform/MessageBox.h"
#include "practice/PracticeBoard.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"
#include "store/DataFiles.h"

#include <QApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace tiku {

namespace {

// Centred, shown and given the keyboard, so the keys work without a click first.
void present(QWidget *w)
{
    // Moving by the difference of the centres: an available area centred at (960, 540) and a
    // 640×500 window (centre 320, 250) give a top-left of (640, 290).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    w->raise();
    w->activateWindow();
}

// Shown again as it was left: no new position, just in front with the keyboard.
void showAgain(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

const QString kSelectionGone = QStringLiteral("所选的试题已经不在题库中（可能刚被删除），请重新挑选试题。");

QString dbErrorText(const DbError &e)
{
    return FailureWords(e.failure());
}

} // namespace

Navigator::~Navigator()
{
    // Entries whose screen is already gone hold null, and deleting null does nothing.
    for (const QPointer<QWidget> &w : stack_)
        delete w.data();
    delete scoreHistory_.data();
}

QString Navigator::messageTitle() const
{
    // Before the settings are read the title is the build's subject followed by "题库".
    return state_.AppTitle.isEmpty() ? thisbuild::kSubject + QStringLiteral("题库") : state_.AppTitle;
}

QWidget *Navigator::top() const
{
    // Screens deleted on close leave null entries; the top is the highest one still alive.
    for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
        if (!it->isNull())
            return it->data();
    return nullptr;
}

void Navigator::leave(QWidget *screen)
{
    // Closed by the navigator, a screen has nothing more to report.
    screen->disconnect(this);
    // Disconnected first, so whatever the screen emits while closing reaches no navigator slot.
    screen->close();
}

void Navigator::replaceAll(QWidget *screen)
{
    // The new screen is on the stack and shown before any old one closes, so there is never a
    // moment without a window.
    std::vector<QPointer<QWidget>> old;
    old.swap(stack_);
    stack_.push_back(screen);
    present(screen);
    for (const QPointer<QWidget> &w : old)
        if (w && w != screen)
            leave(w);
}

void Navigator::push(QWidget *screen)
{
    QWidget *below = top();
    stack_.push_back(screen);
    present(screen);
    // Hidden, not closed, so pop can bring it back as it was left.
    if (below)
        below->hide();
}

void Navigator::pop()
{
    // Held as a QPointer so it reads null if the screen is deleted before it is closed below.
    QPointer<QWidget> leaving = top();
    if (!stack_.empty())
        stack_.pop_back();
    // Dead entries left under the popped screen are dropped so the stack ends on a live screen.
    while (!stack_.empty() && stack_.back().isNull())
        stack_.pop_back();
    if (QWidget *below = top())
        showAgain(below);
    // Closed only after the screen below is shown again.
    if (leaving)
        leave(leaving);
}

void Navigator::replaceTop(QWidget *screen)
{
    QPointer<QWidget> leaving = top();
    // Entries above the live top are all dead, so this only drops them before the top itself is
    // removed.
    while (!stack_.empty() && stack_.back() != leaving)
        stack_.pop_back();
    if (!stack_.empty())
        stack_.pop_back();
    stack_.push_back(screen);
    present(screen);
    if (leaving)
        leave(leaving);
}

void Navigator::showWelcome()
{
    auto *w = new WelcomeScreen;
    connect(w, &WelcomeScreen::finished, this, &Navigator::showMainMenu);
    replaceAll(w);
}

void Navigator::showMainMenu()
{
    auto *menu = new MainMenu(state_);
    // A non-empty AppTitle shows the settings were read before, on an earlier visit to the menu.
    const bool settingsHeld = !state_.AppTitle.isEmpty();
    try {
        menu->load();
    } catch (const DbError &e) {
        const QString undone = QStringLiteral("无法读取成绩与设置文件 %1")
                                   .arg(QDir::toNativeSeparators(datafiles::scores(state_.ProgramDir)));
        // Back from a session the settings read at start are still held: a passing failure (a full
        // disk, a locked file) ends nothing. Only a first reading that fails leaves nothing to show.
        if (!settingsHeld) {
            // The menu was never shown, so it is deleted outright before the program stops.
            delete menu;
            abort(FailureMessage(undone, e.failure()));
            return;
        }
        ShowFailure(top(), messageTitle(), undone + QStringLiteral("（仍使用启动时读到的设置）"), e.failure());
        menu->showHeldSettings();
    }
    connect(menu, &MainMenu::bankChosen, this, &Navigator::showChapterSelection);
    connect(menu, &MainMenu::scoresRequested, this, &Navigator::showScoreHistory);
    connect(menu, &MainMenu::quitRequested, this, [this] { quit(); });
    replaceAll(menu);
    // std::exchange sets the flag and returns its old value, so the left-over paper is looked for
    // on the first menu only, even when that lookup fails.
    if (!std::exchange(leftOverLookedFor_, true))
        takeUpLeftOverPaper();
}

void Navigator::takeUpLeftOverPaper()
{
    LeftOverPaper found;
    try {
        found = RecoverPaper(state_);
    } catch (const DbError &e) {
        ShowFailure(top(), messageTitle(), QStringLiteral("上次中断的考试无法接着处理（下次启动时再试）"), e.failure());
        return;
    }
    // A paper handed in whose score was not written is recorded now and reported.
    if (const std::optional<ScoreRow> &row = found.recorded)
        ShowInfo(top(), messageTitle(),
                 QStringLiteral("上次的考试（%1 %2）交卷后程序中断，成绩没有记下。现已补记：成绩 %3 分，用时 %4。")
                     .arg(row->subject, row->mode, QString::number(row->score), row->timeUsed));
    if (!found.unfinished)
        return;
    // Continue reopens the paper, HandIn reopens and hands it in at once, Drop discards it.
    switch (AskResumePaper(top(), messageTitle(), *found.unfinished)) {
    case ResumeChoice::Continue:
        resumePaper(*found.unfinished, false);
        break;
    case ResumeChoice::HandIn:
        resumePaper(*found.unfinished, true);
        break;
    case ResumeChoice::Drop:
        try {
            DiscardPaper(state_);
        } catch (const DbError &e) {
            ShowFailure(top(), messageTitle(), QStringLiteral("上次中断的考试没有放弃掉"), e.failure());
        }
        break;
    }
}

void Navigator::resumePaper(const RunningPaper &paper, bool handInNow)
{
    std::shared_ptr<TestSession> session;
    try {
        // A paper whose questions are no longer in the bank cannot be reopened; it is discarded
        // and the user told below.
        if (ReopenPaper(state_, paper))
            session = std::make_shared<TestSession>(state_, paper);
        else
            DiscardPaper(state_);
    } catch (const DbError &e) {
        ShowError(top(), messageTitle(), QStringLiteral("无法接着考试：%1").arg(dbErrorText(e)));
        // A new menu does not look for the paper again, since the flag is already set.
        showMainMenu();
        return;
    }
    if (!session) {
        ShowInfo(top(), messageTitle(), QStringLiteral("上次考试的试题已经不在题库中，无法接着考试。"));
        showMainMenu();
        return;
    }
    TestBoard *board = openTestBoard(session);
    // Handed in after the board is on show, so the result screen is pushed over it.
    if (handInNow)
        board->handIn();
}

void Navigator::showChapterSelection()
{
    auto *selection = new ChapterSelection(state_);
    try {
        selection->load();
    } catch (const DbError &e) {
        // The selection was never shown; it is deleted, and the error has no parent window.
        delete selection;
        ShowError(nullptr, messageTitle(),
                  QStringLiteral("无法打开题库 %1：%2")
                      .arg(QDir::toNativeSeparators(datafiles::bank(state_.ProgramDir)), dbErrorText(e)));
        showMainMenu();
        return;
    }
    connect(selection, &ChapterSelection::practiceRequested, this, &Navigator::startPractice);
    connect(selection, &ChapterSelection::chapterTestRequested, this, &Navigator::startChapterTest);
    connect(selection, &ChapterSelection::mockExamRequested, this, &Navigator::showExamNotice);
    connect(selection, &ChapterSelection::backRequested, this, &Navigator::showMainMenu);
    replaceAll(selection);
}

// Runs a session builder: a DbError or a false result (the chosen questions are gone) each show a
// message and return to a fresh chapter selection, and false is returned so the caller builds no
// board. failure must hold %1 for the error words.
bool Navigator::build(const std::function<bool()> &builder, const QString &failure)
{
    bool built = false;
    try {
        built = builder();
    } catch (const DbError &e) {
        ShowError(top(), messageTitle(), failure.arg(dbErrorText(e)));
        showChapterSelection();
        return false;
    }
    if (!built) {
        ShowInfo(top(), messageTitle(), kSelectionGone);
        showChapterSelection();
    }
    return built;
}

void Navigator::startPractice()
{
    // The builder fills the state the board reads when it is constructed.
    if (!build([this] { return PracticeSession::build(state_); }, QStringLiteral("无法准备练习：%1")))
        return;
    auto *board = new PracticeBoard(state_);
    // Queued: the board's own handler (and any message box it showed) returns before the board goes.
    connect(board, &PracticeBoard::finished, this, &Navigator::showMainMenu, Qt::QueuedConnection);
    connect(board, &PracticeBoard::questionEditRequested, this, [this, board] { openQuestionEditor(board); });
    connect(board, &PracticeBoard::colorEditRequested, this, [this, board] { openColorEditor(board); });
    replaceAll(board);
    // The first question is shown once the board is on show.
    board->ShowPracticeQuestion();
}

void Navigator::openQuestionEditor(PracticeBoard *board)
{
    QuestionEditor *editor = nullptr;
    try {
        // The editor's constructor reads the question and may throw; the board then stays as it
        // is.
        editor = new QuestionEditor(state_);
    } catch (const DbError &e) {
        ShowError(board, state_.AppTitle, QStringLiteral("无法读取这道题：%1").arg(dbErrorText(e)));
        return;
    }
    // Guards against the board being deleted while the editor is open.
    const QPointer<PracticeBoard> below = board;
    connect(editor, &QuestionEditor::saved, this, [this, below] {
        // The editor is closed and the board shown again before it refreshes.
        pop();
        if (below)
            below->refreshAfterQuestionEdit();
    });
    connect(editor, &QuestionEditor::leftWithoutSaving, this, &Navigator::pop);
    push(editor);
}

void Navigator::openColorEditor(PracticeBoard *board)
{
    auto *editor = new ColorSchemeEditor(state_);
    const QPointer<PracticeBoard> below = board;
    connect(editor, &ColorSchemeEditor::returnRequested, this, [this, below] {
        pop();
        if (below)
            below->refreshAfterColorEdit();
    });
    push(editor);
}

void Navigator::startChapterTest()
{
    if (build([this] { return BuildChapterTest(state_); }, QStringLiteral("无法准备测试：%1")))
        openTestBoard();
}

TestBoard *Navigator::openTestBoard(std::shared_ptr<TestSession> resumed)
{
    auto *board = new TestBoard(state_, std::move(resumed));
    connect(board, &TestBoard::handedIn, this, [this, board] {
        // With a result screen already above the board, no second result screen is made.
        if (top() != board) {
            showAgain(top()); // handed in again under the result screen: the countdown ended there
            return;
        }
        auto *result = new ResultScreen(state_, board->session());
        connect(result, &ResultScreen::reviewRequested, this, [this, board](int position) {
            // The board moves to the question before the result screen is popped, so it appears
            // there at once.
            board->reviewQuestion(position);
            pop();
        });
        // Leaving the result screen replaces the whole stack with a new main menu.
        connect(result, &ResultScreen::finished, this, &Navigator::showMainMenu);
        push(result);
    });
    replaceAll(board);
    board->ShowTestQuestion();
    return board;
}

ExamNotice *Navigator::makeExamNotice()
{
    auto *notice = new ExamNotice(state_);
    connect(notice, &ExamNotice::settingsRequested, this, &Navigator::showExamSettings);
    connect(notice, &ExamNotice::examStartRequested, this, &Navigator::startMockExam);
    connect(notice, &ExamNotice::backRequested, this, [this] {
        pop();
        // The notice planned over the whole bank, so the selection below plans its own choices
        // again; qobject_cast gives null if the screen below is not a selection.
        if (auto *selection = qobject_cast<ChapterSelection *>(top()))
            selection->replan();
    });
    return notice;
}

void Navigator::showExamNotice()
{
    push(makeExamNotice());
}

void Navigator::showExamSettings()
{
    auto *form = new ExamSettingsForm(state_);
    // The form takes the notice's place and a fresh notice takes the form's, so the stack stays
    // one screen above the selection.
    connect(form, &ExamSettingsForm::backRequested, this, [this] { replaceTop(makeExamNotice()); });
    replaceTop(form);
}

void Navigator::startMockExam()
{
    if (build([this] { return BuildMockPaper(state_); }, QStringLiteral("无法准备考试：%1")))
        openTestBoard();
}

void Navigator::showScoreHistory()
{
    // Only one score history window: the QPointer turns null once it is deleted, and a later
    // request then builds a new one.
    if (scoreHistory_) {
        showAgain(scoreHistory_);
        return;
    }
    auto *form = new ScoreHistoryForm(state_, top());
    try {
        form->refresh();
    } catch (const DbError &e) {
        delete form;
        ShowFailure(top(), state_.AppTitle, QStringLiteral("无法打开成绩记录"), e.failure());
        return;
    }
    // Kept only after the first refresh succeeded.
    scoreHistory_ = form;
    present(form);
}

void Navigator::abort(const QString &message)
{
    ShowError(nullptr, messageTitle(), message);
    // Exits with code 1 once the message is closed.
    quit(1);
}

void Navigator::quit(int exitCode)
{
    // Every visible top-level window is closed, stacked screens and the score history alike.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible())
            w->close();
    // Outside a running event loop (a test driving the screens) there is no loop to stop,
    // and a stray exit request would end the next modal dialog at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

} // namespace tiku
