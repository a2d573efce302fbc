#pragma once
// A word-wrapped text that scrolls when it is longer than its place, as a label with a
// long explanation must. Background and text colours follow its palette.

#include <QScrollArea>

class QLabel;

namespace tiku {

class ScrollingLabel : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollingLabel(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void setOpaque(bool opaque);
    void setBackground(const QColor &color);
    void setTextColor(const QColor &color);
    void setTextFont(const QFont &font);
    QFont textFont() const;
    // The height the whole text needs at `width`.
    int neededHeight(int width) const;
    // The height to take of `room` pixels at `width`: all of it when the text fits, else whole
    // lines, so that no line stands half cut at the foot.
    int heightWithin(int width, int room) const;

private:
    QLabel *label_;
};

} // namespace tiku
