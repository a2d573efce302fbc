#pragma once
// A label that acts on a click, with a hand pointer, as the link labels of the menus. One that
// does something of its own (not the caption of a button beside it) is a command: Tab reaches
// it, Enter and Space press it, and it shows the keyboard focus. A link without an address is
// inactive: it looks and acts as plain text.

#include <QLabel>

namespace tiku {

class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    void makeCommand();
    void setActive(bool active);
    bool isActive() const { return active_; }

signals:
    void clicked();
    void hovered();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    void updateReach();
    bool presses(const QKeyEvent *event) const;

    bool command_ = false;
    bool active_ = true;
};

} // namespace tiku
