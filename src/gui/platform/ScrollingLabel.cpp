#include "platform/ScrollingLabel.h"

#include <QLabel>

namespace tiku {

ScrollingLabel::ScrollingLabel(QWidget *parent) : QScrollArea(parent), label_(new QLabel)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::NoTextInteraction);
    setWidget(label_);
    setOpaque(false);
}

QString ScrollingLabel::text() const { return label_->text(); }
void ScrollingLabel::setText(const QString &text) { label_->setText(text); }

void ScrollingLabel::setOpaque(bool opaque)
{
    setAutoFillBackground(opaque);
    viewport()->setAutoFillBackground(opaque);
    label_->setAutoFillBackground(opaque);
    if (!opaque)
        setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

void ScrollingLabel::setBackground(const QColor &color)
{
    for (QWidget *w : {static_cast<QWidget *>(this), viewport(), static_cast<QWidget *>(label_)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, color);
        w->setPalette(pal);
    }
}

void ScrollingLabel::setTextColor(const QColor &color)
{
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, color);
    label_->setPalette(pal);
}

void ScrollingLabel::setTextFont(const QFont &font) { label_->setFont(font); }
QFont ScrollingLabel::textFont() const { return label_->font(); }

} // namespace tiku
