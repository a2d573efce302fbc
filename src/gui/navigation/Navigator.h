#pragma once
// Shows the screens. It keeps them as a stack: the screen on top is shown, the ones below
// stay loaded and hidden (a board under its result screen or an editor) until the top is
// left. Screens report what the user chose by signals; only the navigator knows the others.

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace tiku {

class ExamNotice;
class PracticeBoard;
class TestBoard;
class TestSession;
struct RunningPaper;
struct SessionState;

class Navigator : public QObject {
    Q_OBJECT
public:
    explicit Navigator(SessionState &state) : state_(state) {}
    ~Navigator() override;

    void showWelcome();
    // Loads the main menu anew (settings record included); on a data failure tells the user and ends.
    void showMainMenu();
    // Opens the chapter selection on the bank fixed by "下一步"; on a bank failure tells the user
    // and returns to the main menu.
    void showChapterSelection();
    // Builds the practice planned in the session and shows its board with the first question;
    // with nothing to practise after all, returns to the chapter selection.
    void startPractice();
    // Builds the chapter test planned in the session and shows its board with the first question;
    // with nothing to test after all, returns to the chapter selection.
    void startChapterTest();
    // The exam notice before a mock exam (the plan limited to the bank), over the chapter selection;
    // its close box leads back there.
    void showExamNotice();
    // The exam settings in place of the notice; "返回" (or the close box) opens the notice anew.
    void showExamSettings();
    // Draws the mock paper and shows it on the test board.
    void startMockExam();
    // Shows the score history over the main menu, or brings the open one to the front.
    void showScoreHistory();

    // The screen on top, shown; nullptr when none is.
    QWidget *top() const;
    // Shows `screen` over the current one, which stays loaded and hidden.
    void push(QWidget *screen);
    // Closes the screen on top and shows the one below it again.
    void pop();
    // Closes the screen on top and shows `screen` in its place.
    void replaceTop(QWidget *screen);

    // Tells the user why the program cannot go on, then ends it.
    void abort(const QString &message);
    // Ends the program at once: every window closes and the event loop stops.
    void quit(int exitCode = 0);

private:
    // Runs a builder; when it fails or finds nothing, tells the user why (`failure` with the
    // database's words as %1) and returns to the chapter selection.
    bool build(const std::function<bool()> &builder, const QString &failure);
    // The test board on the paper just opened (or `resumed`), with its result screen and reviews.
    TestBoard *openTestBoard(std::shared_ptr<TestSession> resumed = nullptr);
    // Once, over the first main menu: a test the program was cut off in gets its score row, or is
    // offered to go on with.
    void takeUpLeftOverPaper();
    void resumePaper(const RunningPaper &paper, bool handInNow);
    // Closes every screen and shows `screen` alone.
    void replaceAll(QWidget *screen);
    void leave(QWidget *screen);
    ExamNotice *makeExamNotice();
    // The editors over the practice board that asked for them; leaving one shows the board again.
    void openQuestionEditor(PracticeBoard *board);
    void openColorEditor(PracticeBoard *board);
    QString messageTitle() const;

    SessionState &state_;
    std::vector<QPointer<QWidget>> stack_;
    QPointer<QWidget> scoreHistory_;
    bool leftOverLookedFor_ = false;
};

} // namespace tiku
