#include "platform/ScrollingLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>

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
    // Scrolled by whole lines, so no line stands half cut at the top.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const int line = verticalScrollBar()->singleStep();
        if (line > 1 && value % line && value != verticalScrollBar()->maximum())
            verticalScrollBar()->setValue((value + line / 2) / line * line);
    });
    setTextFont(label_->font());
}

QString ScrollingLabel::text() const
{
    return label_->text();
}
void ScrollingLabel::setText(const QString &text)
{
    label_->setText(text);
}

void ScrollingLabel::setOpaque(bool opaque)
{
    setAutoFillBackground(opaque);
    viewport()->setAutoFillBackground(opaque);
    label_->setAutoFillBackground(opaque);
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

void ScrollingLabel::setTextFont(const QFont &font)
{
    label_->setFont(font);
    verticalScrollBar()->setSingleStep(QFontMetrics(font).lineSpacing());
}
QFont ScrollingLabel::textFont() const
{
    return label_->font();
}

int ScrollingLabel::neededHeight(int width) const
{
    return label_->heightForWidth(width);
}

int ScrollingLabel::heightWithin(int width, int room) const
{
    if (neededHeight(width) <= room)
        return room;
    const int line = verticalScrollBar()->singleStep();
    return std::max(line, room / line * line);
}

} // namespace tiku
