#pragma once
// The splash: shown for five seconds, or until its picture is clicked.

#include <QWidget>

class QTimer;

namespace tiku {

class WelcomeScreen : public QWidget {
    Q_OBJECT
public:
    WelcomeScreen();

signals:
    void finished();

private:
    void finish();

    QTimer *timer_;
    bool finished_ = false;
};

} // namespace tiku
