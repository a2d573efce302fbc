#pragma once
// Enter and Return press the focused button on every screen, as they do in dialogs.

#include <QObject>

namespace tiku {

class EnterPressesButtons : public QObject {
    Q_OBJECT
public:
    // Installs the one filter on the application; later calls change nothing.
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};

} // namespace tiku
