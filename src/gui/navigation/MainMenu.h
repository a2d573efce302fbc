#pragma once
// The main menu: loads the settings record, leads on to the bank, the score history or the end.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace tiku {

struct SessionState;
class Navigator;
class ClickableLabel;

class MainMenu : public QWidget {
    Q_OBJECT
public:
    MainMenu(SessionState &state, Navigator &navigator);

    // Reads the settings record into the session and shows it. Throws DbError.
    void load();

private:
    ClickableLabel *addLink(const QString &name, const QString &text, const QFont &font, const QColor &color,
                            const QRect &geometry, std::function<QString()> target);
    QPushButton *addButton(const QString &name, const QString &text, int top);
    void goToBank();
    void showScores();

    SessionState &state_;
    Navigator &navigator_;
    QLabel *softTitle_;
    ClickableLabel *appTitle_;
    ClickableLabel *contactLine_;
};

} // namespace tiku
