#include "support/TestSupport.h"

#include "bank/BankDatabase.h"
#include "bank/SourceReader.h"
#include "navigation/Application.h"
#include "platform/ScrollingLabel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

namespace tiku::test {

void failLoudly(const QString &what)
{
    // In every build type: a misspelt control name must stop the test, not crash it later.
    qFatal("%s", qPrintable(what));
    std::abort();
}

FixtureFolder::FixtureFolder(const QString &sourceDir)
{
    bank::BuildDatabases(bank::ReadSource(sourceDir), QDir(dir_.path()).filePath(QStringLiteral("data")), false);
}

ProgramUnderTest::ProgramUnderTest(const QString &sourceDir)
    : folder(sourceDir), app(std::make_unique<Application>(folder.path()))
{
}

ProgramUnderTest::~ProgramUnderTest()
{
    closeAllWindows();
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QWidget *findScreen(const QString &name)
{
    settle();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

int countScreens(const QString &name)
{
    settle();
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->objectName() == name && w->isVisible();
    return n;
}

void closeAllWindows()
{
    for (int round = 0; round < 5; ++round) {
        bool any = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) {
                any = true;
                w->close();
            }
        settle();
        if (!any)
            return;
    }
}

QWidget *openChapterSelection(tiku::Application &app)
{
    if (!app.start())
        return nullptr;
    fireTimer(findScreen("Welcome"), "Timer1");
    clickNamed(findScreen("Mainbd"), "Command1");
    return findScreen("Selfzcs");
}

QWidget *openPracticeBoard(tiku::Application &app, int chapter)
{
    QWidget *selection = openChapterSelection(app);
    clickNamed(selection, QStringLiteral("Option2(%1)").arg(chapter));
    clickNamed(selection, QStringLiteral("Command2"));
    if (QWidget *board = findScreen(QStringLiteral("Formlxty")))
        return board;
    return findScreen(QStringLiteral("Formlxdt"));
}

void pressCloseBox(QWidget *window)
{
    if (!window || !window->windowHandle())
        failLoudly(QStringLiteral("no window to close"));
    // Delivered to the window as the window system delivers it: not a close by the program.
    QCloseEvent close;
    QApplication::sendEvent(window->windowHandle(), &close);
    settle();
}

void clickNamed(QWidget *screen, const QString &name)
{
    QWidget *w = requireChild<QWidget>(screen, name);
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->click();
    else
        QTest::mouseClick(w, Qt::LeftButton);
    settle();
}

QString shownText(QWidget *screen, const QString &name)
{
    if (auto *scrolling = screen->findChild<ScrollingLabel *>(name))
        return scrolling->text();
    return requireChild<QLabel>(screen, name)->text();
}

QRect windowRect(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("TIKU_SHOTS_DIR");
    if (!dir.isEmpty() && w)
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

void fireTimer(QObject *owner, const QString &name)
{
    auto *timer = requireChild<QTimer>(owner, name);
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

void whenModalShown(std::function<void(QWidget *)> act, int tries)
{
    QTimer::singleShot(10, qApp, [act, tries] {
        if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible())
            act(w);
        else if (tries > 0)
            whenModalShown(act, tries - 1);
    });
}

void answerNextMessageBox(int standardButton, QString *text)
{
    whenModalShown([standardButton, text](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return;
        if (text)
            *text = box->text();
        box->button(QMessageBox::StandardButton(standardButton))->click();
    });
}

void answerMessageBoxes(QList<int> standardButtons, QStringList *texts)
{
    if (standardButtons.isEmpty())
        return;
    whenModalShown([standardButtons, texts](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            failLoudly(QStringLiteral("a dialog that is no message box came up: %1").arg(w->objectName()));
        texts->append(box->text());
        QAbstractButton *button = box->button(QMessageBox::StandardButton(standardButtons.first()));
        if (!button)
            failLoudly(QStringLiteral("the message box has no such button: %1").arg(box->text()));
        answerMessageBoxes(standardButtons.mid(1), texts); // armed before this box's loop ends
        button->click();
    });
}

void acceptMessageBoxes(int count, QStringList *texts)
{
    if (count <= 0)
        return;
    whenModalShown([count, texts](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return;
        texts->append(box->text());
        // Arm the next answer before this box's event loop ends.
        acceptMessageBoxes(count - 1, texts);
        box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
    });
}

} // namespace tiku::test
