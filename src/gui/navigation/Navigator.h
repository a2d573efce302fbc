#pragma once
// Shows the screens. Each screen fills the session members the next one needs,
// asks the navigator for that screen and closes itself.

#include <QString>

class QWidget;

namespace tiku {

struct SessionState;

class Navigator {
public:
    explicit Navigator(SessionState &state) : state_(state) {}

    void showWelcome();
    // Loads the main menu anew (settings record included); on a data failure tells the user and ends.
    void showMainMenu();
    // Opens the chapter selection on the bank fixed by "下一步"; on a bank failure tells the user
    // and returns to the main menu.
    void showChapterSelection();
    // Builds the practice from the selection in the session and shows its board with the
    // first question; with nothing to practise after all, returns to the chapter selection.
    void startPractice();
    // Shows the score history over `owner`; throws when it cannot be shown.
    void showScoreHistory(QWidget *owner);

    // Tells the user why the program cannot go on, then ends it.
    void abort(const QString &message);
    // Ends the program at once: every window closes and the event loop stops.
    void quit(int exitCode = 0);

private:
    SessionState &state_;
};

} // namespace tiku
