#pragma once
// The large right or wrong mark of a practice board. It lies over the question, so it is
// drawn translucent and lets clicks through; "√" is drawn as a plain tick.

#include <QLabel>

namespace tiku {

class VerdictMark : public QLabel {
    Q_OBJECT
public:
    VerdictMark(const QString &name, const QString &text, const QColor &color, QWidget *parent);

    // The colour as drawn: the mark's colour, see-through.
    QColor drawnColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_;
};

} // namespace tiku
