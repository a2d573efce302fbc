#include "exam/BlankSentenceLabel.h"

#include <QPainter>

namespace tiku {

int BlankSentenceLabel::blankWidth() const
{
    return fontMetrics().horizontalAdvance(QChar(u'中')) / 2;
}

int BlankSentenceLabel::advanceTo(qsizetype index) const
{
    const QString head = text().left(index);
    const qsizetype blanks = head.count(u' ');
    QString words = head;
    words.remove(u' ');
    return fontMetrics().horizontalAdvance(words) + int(blanks) * blankWidth();
}

QSize BlankSentenceLabel::sizeHint() const
{
    return {advanceTo(text().size()), fontMetrics().height()};
}

void BlankSentenceLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    const QString sentence = text();
    int x = alignment() & Qt::AlignHCenter ? (width() - advanceTo(sentence.size())) / 2 : 0;
    for (const QString &word : sentence.split(u' ')) {
        painter.drawText(x, baseline, word);
        x += metrics.horizontalAdvance(word) + blankWidth();
    }
}

} // namespace tiku
