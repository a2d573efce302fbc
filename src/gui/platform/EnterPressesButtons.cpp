#include "platform/EnterPressesButtons.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace tiku {

void EnterPressesButtons::install()
{
    static EnterPressesButtons *filter = nullptr;
    if (!filter) {
        filter = new EnterPressesButtons(qApp);
        qApp->installEventFilter(filter);
    }
}

bool EnterPressesButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto *button = qobject_cast<QPushButton *>(watched);
    // Dialogs (message boxes among them) have their own default button.
    if (!button || !button->hasFocus() || !button->isEnabled() || qobject_cast<QDialog *>(button->window()))
        return false;
    button->click();
    return true;
}

} // namespace tiku
