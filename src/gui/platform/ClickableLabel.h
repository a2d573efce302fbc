#pragma once
// A label that acts on a click, with a hand pointer, as the link labels of the menus.

#include <QLabel>

namespace tiku {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);

signals:
    void clicked();
    void hovered();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
};

} // namespace tiku
