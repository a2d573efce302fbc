#include "support/TestSupport.h"

#include "bank/BankDatabase.h"
#include "bank/SourceReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QTimer>

namespace tiku::test {

FixtureFolder::FixtureFolder(const QString &sourceDir)
{
    bank::BuildDatabases(bank::ReadSource(sourceDir), QDir(dir_.path()).filePath(QStringLiteral("data")), false);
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

void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("TIKU_SHOTS_DIR");
    if (!dir.isEmpty() && w)
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

void fireTimer(QObject *owner, const QString &name)
{
    auto *timer = owner->findChild<QTimer *>(name);
    Q_ASSERT_X(timer, "fireTimer", qPrintable(name));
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

} // namespace tiku::test
