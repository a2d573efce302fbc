#pragma once
// The splash: shown for five seconds, or until its picture is clicked.

#include <QWidget>

class QTimer;

namespace tiku {

struct SessionState;
class Navigator;

class WelcomeScreen : public QWidget {
    Q_OBJECT
public:
    WelcomeScreen(SessionState &state, Navigator &navigator);

private:
    void finish();

    Navigator &navigator_;
    QTimer *timer_;
    bool finished_ = false;
};

} // namespace tiku
