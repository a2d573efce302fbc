#include "platform/MessageBox.h"

#include "appearance/Fonts.h"

#include <QMessageBox>

namespace tiku {

namespace {

// In the program's own face and size, like the screens behind it.
QMessageBox::StandardButton ask(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setFont(SongFont(12));
    box.setDefaultButton(byDefault);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

void ShowInfo(QWidget *parent, const QString &title, const QString &text)
{
    ask(parent, QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget *parent, const QString &title, const QString &text)
{
    ask(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool AskOkCancel(QWidget *parent, const QString &title, const QString &text, Irreversible irreversible)
{
    const bool warn = irreversible == Irreversible::Yes;
    return ask(parent, warn ? QMessageBox::Warning : QMessageBox::Information, title, text,
               QMessageBox::Ok | QMessageBox::Cancel, warn ? QMessageBox::Cancel : QMessageBox::Ok)
           == QMessageBox::Ok;
}

bool AskYesNo(QWidget *parent, const QString &title, const QString &text)
{
    return ask(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

} // namespace tiku
