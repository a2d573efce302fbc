#include "boards/VerdictMark.h"

#include <QPainter>
#include <QPainterPath>

namespace tiku {

namespace {
// Enough to be seen at once, little enough for the text below to be read.
constexpr int kSeeThrough = 120;
} // namespace

VerdictMark::VerdictMark(const QString &name, const QString &text, const QColor &color, QWidget *parent)
    : QLabel(text, parent), color_(color)
{
    setObjectName(name);
    color_.setAlpha(kSeeThrough);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerdictMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(width(), height());
    if (text() == QStringLiteral("√")) {
        const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.14, box.top() + side * 0.55);
        tick.lineTo(box.left() + side * 0.40, box.top() + side * 0.80);
        tick.lineTo(box.left() + side * 0.88, box.top() + side * 0.18);
        p.setPen(QPen(color_, std::max(3.0, side * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        return;
    }
    p.setPen(color_);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace tiku
