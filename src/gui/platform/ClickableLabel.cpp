#include "platform/ClickableLabel.h"

#include "platform/FocusCaption.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tiku {

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText); // bank and settings texts are shown as written, never as markup
}

void ClickableLabel::makeCommand()
{
    command_ = true;
    ShowFocusOnCaption(this, this);
    updateReach();
}

void ClickableLabel::setActive(bool active)
{
    active_ = active;
    setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    updateReach();
}

void ClickableLabel::updateReach()
{
    setFocusPolicy(command_ && active_ ? Qt::StrongFocus : Qt::NoFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (active_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

bool ClickableLabel::presses(const QKeyEvent *event) const
{
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    return command_ && active_ && press && !(event->modifiers() & ~Qt::KeypadModifier);
}

bool ClickableLabel::event(QEvent *event)
{
    // Enter on a focused command presses it, not the default button of its window.
    if (event->type() == QEvent::ShortcutOverride && presses(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (presses(event)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::enterEvent(QEnterEvent *event)
{
    if (active_)
        emit hovered();
    QLabel::enterEvent(event);
}

} // namespace tiku
