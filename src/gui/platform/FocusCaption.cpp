#include "platform/FocusCaption.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace tiku {

namespace {

class CaptionFocusFilter : public QObject {
public:
    CaptionFocusFilter(QWidget *focusTaker, QLabel *caption) : QObject(focusTaker), caption_(caption) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const bool focused = event->type() == QEvent::FocusIn;
            QPalette palette = caption_->palette();
            QColor mark = palette.color(QPalette::Highlight);
            mark.setAlpha(70);
            palette.setColor(QPalette::Window, mark);
            caption_->setPalette(palette);
            caption_->setAutoFillBackground(focused);
        }
        return false;
    }

private:
    QLabel *caption_;
};

} // namespace

void ShowFocusOnCaption(QWidget *focusTaker, QLabel *caption)
{
    focusTaker->installEventFilter(new CaptionFocusFilter(focusTaker, caption));
}

} // namespace tiku
