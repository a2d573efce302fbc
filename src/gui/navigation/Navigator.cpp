#include "navigation/Navigator.h"

#include "builders/PracticeBuilder.h"
#include "exam/ScoreHistoryForm.h"
#include "navigation/ChapterSelection.h"
#include "navigation/MainMenu.h"
#include "navigation/WelcomeScreen.h"
#include "practice/PictureBoard.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "session/SessionState.h"
#include "store/BankOfThisBuild.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace tiku {

namespace {

// Centred, shown and given the keyboard, so the keys work without a click first.
void present(QWidget *w)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    w->raise();
    w->activateWindow();
}

QString messageTitle(const SessionState &s)
{
    return s.AppTitle.isEmpty() ? thisbuild::kSubject + QStringLiteral("题库") : s.AppTitle;
}

} // namespace

void Navigator::showWelcome()
{
    auto *w = new WelcomeScreen(state_, *this);
    present(w);
}

void Navigator::showMainMenu()
{
    auto *menu = new MainMenu(state_, *this);
    try {
        menu->load();
    } catch (const DbError &e) {
        delete menu;
        abort(QStringLiteral("无法读取成绩与设置文件 %1：%2\n\n请重新生成题库数据（./scripts/run 或 tiku-bank build），然后再启动本程序。")
                  .arg(QDir::toNativeSeparators(QDir(state_.ProgramDir).filePath("data/score.dat")),
                       QString::fromStdString(e.what())));
        return;
    }
    present(menu);
}

void Navigator::showChapterSelection()
{
    auto *selection = new ChapterSelection(state_, *this);
    try {
        selection->load();
    } catch (const DbError &e) {
        delete selection;
        ShowError(nullptr, messageTitle(state_),
                  QStringLiteral("无法打开题库 %1：%2")
                      .arg(QDir::toNativeSeparators(QDir(state_.ProgramDir).filePath("data/test.dat")),
                           QString::fromStdString(e.what())));
        showMainMenu();
        return;
    }
    present(selection);
}

void Navigator::startPractice()
{
    bool built = false;
    try {
        built = BuildPractice(state_);
    } catch (const DbError &e) {
        ShowError(nullptr, messageTitle(state_), QStringLiteral("无法准备练习：%1").arg(QString::fromStdString(e.what())));
        showChapterSelection();
        return;
    }
    if (!built) {
        ShowInfo(nullptr, messageTitle(state_), QStringLiteral("所选的试题已经不在题库中（可能刚被删除），请重新挑选试题。"));
        showChapterSelection();
        return;
    }
    PracticeBoard *board = state_.UsePictureBoard ? new PictureBoard(state_, *this) : new PracticeBoard(state_, *this);
    present(board);
    board->ShowPracticeQuestion();
}

void Navigator::showScoreHistory(QWidget *owner)
{
    auto *form = new ScoreHistoryForm(state_, owner);
    try {
        form->refresh();
    } catch (...) {
        delete form;
        throw;
    }
    present(form);
}

void Navigator::abort(const QString &message)
{
    ShowError(nullptr, messageTitle(state_), message);
    quit(1);
}

void Navigator::quit(int exitCode)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->isVisible())
            w->close();
    // Outside a running event loop (a test driving the screens) there is no loop to stop,
    // and a stray exit request would end the next modal dialog at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(exitCode);
}

} // namespace tiku
