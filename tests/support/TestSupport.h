#pragma once
// Starting the whole program in-process on a fixture folder, and finding what it shows.

#include "session/Clock.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

namespace tiku {
class Application;
}

namespace tiku::test {

// A clock that moves only when told: a fixed day for score rows, a steady count for countdowns.
class ManualClock final : public tiku::Clock {
public:
    QDateTime now() const override { return now_; }
    qint64 steadyMs() const override { return steadyMs_; }
    void advance(qint64 ms)
    {
        steadyMs_ += ms;
        now_ = now_.addMSecs(ms);
    }
    void setNow(const QDateTime &now) { now_ = now; }

private:
    QDateTime now_{QDate(2024, 5, 6), QTime(9, 30)};
    qint64 steadyMs_ = 1000000;
};

// A program folder whose data/ is built from a bank source (the small fixture bank by default).
class FixtureFolder {
public:
    explicit FixtureFolder(const QString &sourceDir = QStringLiteral(TIKU_FIXTURE_BANK));
    QString path() const { return dir_.path(); }
    QString dataPath(const QString &file) const { return QDir(dir_.path()).filePath(QStringLiteral("data/") + file); }

private:
    QTemporaryDir dir_;
};

// The whole program on a fixture folder, as a test starts it; its windows close with it.
struct ProgramUnderTest {
    explicit ProgramUnderTest(const QString &sourceDir = QStringLiteral(TIKU_FIXTURE_BANK));
    ~ProgramUnderTest();
    FixtureFolder folder;
    std::unique_ptr<tiku::Application> app;
};

// Ends the test run with `what`, in Release builds too.
[[noreturn]] void failLoudly(const QString &what);

// The child of `parent` named `name`; the run fails loudly when there is none.
template <typename T> T *requireChild(QObject *parent, const QString &name)
{
    if (!parent)
        failLoudly(QStringLiteral("no screen to look for %1 in").arg(name));
    T *child = parent->findChild<T *>(name);
    if (!child)
        failLoudly(QStringLiteral("%1 has no %2 named %3")
                       .arg(parent->objectName(), QString::fromLatin1(T::staticMetaObject.className()), name));
    return child;
}

// The visible top-level window with this objectName, after pending deletes are done.
QWidget *findScreen(const QString &name);
int countScreens(const QString &name);
// Fires the named timer child of `owner` as if its interval had passed.
void fireTimer(QObject *owner, const QString &name);
// Runs `act` on the next modal dialog, once it is shown.
void whenModalShown(std::function<void(QWidget *)> act, int tries = 500);
// Clicks the given button of the next message box; returns the text it showed through `text`.
void answerNextMessageBox(int standardButton, QString *text = nullptr);
// Answers the next message boxes with these buttons in turn, collecting their texts.
void answerMessageBoxes(QList<int> standardButtons, QStringList *texts);
// Answers the next `count` message boxes with OK (or Yes), collecting their texts.
void acceptMessageBoxes(int count, QStringList *texts);
// Processes posted events, deferred deletes included.
void settle();
// Closes every window (and any window that closing opens), as at the end of a test.
void closeAllWindows();
// Starts `app` and goes on past the splash to the main menu, then "下一步" to the chapter selection.
QWidget *openChapterSelection(tiku::Application &app);
// From the start to the practice board of one chapter, every type ticked: Formlxty, or Formlxdt
// when the chapter has calculation or comprehensive questions.
QWidget *openPracticeBoard(tiku::Application &app, int chapter);
// Closes `window` as its close box does (a close from the window system).
void pressCloseBox(QWidget *window);
// Clicks a label, button, radio button or check box by name inside `screen`.
void clickNamed(QWidget *screen, const QString &name);
// The text a label of `screen` shows, plain or scrolling.
QString shownText(QWidget *screen, const QString &name);
// Where `w` stands in its window.
QRect windowRect(const QWidget *w);
// Saves a picture of `w` as NAME.png into $TIKU_SHOTS_DIR when that is set, for looking at screens.
void saveShot(QWidget *w, const QString &name);

} // namespace tiku::test
