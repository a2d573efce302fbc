#include "appearance/Artwork.h"

#include "appearance/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace tiku::artwork {

namespace {

const QColor kNavy(0x0B, 0x2A, 0x4A);
const QColor kTeal(0x15, 0x5E, 0x6E);
const QColor kGold(0xE8, 0xB9, 0x4A);

// Faint ruled lines, as on a ledger sheet.
void drawLedgerLines(QPainter &p, const QRect &area, const QColor &color, int step)
{
    p.setPen(QPen(color, 1));
    for (int y = area.top() + step; y < area.bottom(); y += step)
        p.drawLine(area.left(), y, area.right(), y);
}

// A small rising bar chart with a trend line.
void drawChart(QPainter &p, const QRectF &box, const QColor &bar, const QColor &line)
{
    const double heights[] = {0.35, 0.5, 0.45, 0.7, 0.9};
    const double w = box.width() / 5.0;
    QPolygonF trend;
    for (int i = 0; i < 5; ++i) {
        const double h = box.height() * heights[i];
        QRectF r(box.left() + i * w + w * 0.18, box.bottom() - h, w * 0.64, h);
        p.fillRect(r, bar);
        trend << QPointF(r.center().x(), r.top() - 6);
    }
    p.setPen(QPen(line, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(trend);
    p.setBrush(line);
    for (const QPointF &pt : trend)
        p.drawEllipse(pt, 3, 3);
}

} // namespace

QPixmap SplashBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all(QPoint(0, 0), size);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, kNavy);
    g.setColorAt(1, kTeal);
    p.fillRect(all, g);
    drawLedgerLines(p, all, QColor(255, 255, 255, 18), 22);

    QRadialGradient glow(size.width() * 0.85, size.height() * 0.2, size.width() * 0.45);
    glow.setColorAt(0, QColor(255, 255, 255, 50));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(all, glow);

    drawChart(p, QRectF(size.width() * 0.58, size.height() * 0.40, size.width() * 0.34, size.height() * 0.28),
              QColor(255, 255, 255, 45), kGold);

    p.fillRect(QRect(0, size.height() - 54, size.width(), 2), kGold);
    p.setPen(Qt::white);
    p.setFont(HeiFont(24, true));
    p.drawText(QRect(32, 108, size.width() - 64, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("财务成本管理"));
    p.setPen(kGold);
    p.setFont(SongFont(13));
    p.drawText(QRect(34, 156, size.width() - 64, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("会计资格考试 · 章节练习与全真模拟"));
    p.setPen(QColor(255, 255, 255, 200));
    p.setFont(SongFont(10.5));
    p.drawText(QRect(34, 196, size.width() * 0.52, 80), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("按章节、题型与做题记录选题；即时判题，错题重做，限时测试。"));
    p.setFont(SongFont(9));
    p.setPen(QColor(255, 255, 255, 170));
    p.drawText(QRect(24, size.height() - 46, size.width() - 160, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("正在载入题库……"));
    return pm;
}

QPixmap Logo(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, side, side);
    g.setColorAt(0, QColor(0xF6, 0xD3, 0x65));
    g.setColorAt(1, QColor(0xD4, 0x8A, 0x1E));
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 220), 2));
    p.drawRoundedRect(QRectF(2, 2, side - 4, side - 4), side * 0.22, side * 0.22);
    p.setPen(kNavy);
    p.setFont(HeiFont(side * 0.36, true));
    p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("财"));
    return pm;
}

QPixmap EnterButton(QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xFF, 0xB3, 0x47));
    g.setColorAt(1, QColor(0xE0, 0x7A, 0x10));
    p.setBrush(g);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.5));
    p.drawRoundedRect(QRectF(1, 1, size.width() - 2, size.height() - 2), size.height() / 2.0, size.height() / 2.0);
    p.setPen(Qt::white);
    p.setFont(HeiFont(12, true));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("进入 ▶"));
    return pm;
}

QPixmap MenuBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all(QPoint(0, 0), size);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xFF, 0xFB, 0xF0));
    g.setColorAt(1, QColor(0xE4, 0xEE, 0xF8));
    p.fillRect(all, g);
    drawLedgerLines(p, all, QColor(0x1F, 0x3A, 0x5F, 14), 24);

    // Header rule under the titles.
    p.fillRect(QRect(40, 122, size.width() - 80, 2), kGold);

    // A ledger card with a chart on the left, beside the menu entries.
    const QRectF card(34, 150, 170, 190);
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x5F, 60), 1));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawRoundedRect(card, 10, 10);
    drawLedgerLines(p, card.toRect().adjusted(12, 0, -12, -96), QColor(0x1F, 0x3A, 0x5F, 40), 16);
    drawChart(p, QRectF(card.left() + 18, card.bottom() - 92, card.width() - 36, 74), QColor(0x5B, 0x8D, 0xC9, 150),
              QColor(0xD9, 0x4F, 0x2B));

    // Panel behind the four menu entries.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawRoundedRect(QRectF(232, 150, 250, 190), 12, 12);

    // Dark band at the foot, for the contact line.
    QLinearGradient band(0, size.height() - 92, 0, size.height());
    band.setColorAt(0, QColor(0x1F, 0x3A, 0x5F));
    band.setColorAt(1, kNavy);
    p.fillRect(QRect(0, size.height() - 92, size.width(), 92), band);
    p.fillRect(QRect(0, size.height() - 92, size.width(), 2), kGold);
    return pm;
}

QPixmap SelectionBackground(QSize size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
    g.setColorAt(1, QColor(0xE2, 0xEC, 0xF6));
    p.fillRect(QRect(QPoint(0, 0), size), g);
    drawLedgerLines(p, QRect(QPoint(0, 0), size), QColor(0x1F, 0x3A, 0x5F, 12), 24);
    p.fillRect(QRect(24, 50, size.width() - 48, 2), kGold);
    // Soft panels behind the chapter column and the filter column.
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x5F, 50), 1));
    p.setBrush(QColor(255, 255, 255, 190));
    p.drawRoundedRect(QRectF(14, 62, size.width() * 0.56 - 14, size.height() - 150), 10, 10);
    p.drawRoundedRect(QRectF(size.width() * 0.56 + 8, 62, size.width() * 0.44 - 22, size.height() - 150), 10, 10);
    return pm;
}

QPixmap CalculatorIcon(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(side * 0.14, side * 0.04, side * 0.72, side * 0.92);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.2));
    p.setBrush(QColor(0x4A, 0x55, 0x68));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(QColor(0xC8, 0xE6, 0xC9));
    p.drawRect(QRectF(body.left() + 3, body.top() + 3, body.width() - 6, body.height() * 0.24));
    p.setPen(Qt::NoPen);
    const double kw = (body.width() - 6) / 3.0, kh = (body.height() * 0.66) / 4.0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            p.setBrush(r == 3 && c == 2 ? QColor(0xFF, 0x98, 0x00) : QColor(0xEC, 0xEF, 0xF1));
            p.drawRoundedRect(
                QRectF(body.left() + 3 + c * kw + 1, body.top() + body.height() * 0.31 + r * kh + 1, kw - 2, kh - 2),
                1.5, 1.5);
        }
    return pm;
}

QPixmap BackArrow(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    QPainterPath arrow;
    const double s = side;
    arrow.moveTo(s * 0.22, s * 0.5);
    arrow.lineTo(s * 0.5, s * 0.24);
    arrow.lineTo(s * 0.5, s * 0.4);
    arrow.lineTo(s * 0.78, s * 0.4);
    arrow.lineTo(s * 0.78, s * 0.6);
    arrow.lineTo(s * 0.5, s * 0.6);
    arrow.lineTo(s * 0.5, s * 0.76);
    arrow.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return pm;
}

} // namespace tiku::artwork
