#pragma once
// The main menu: loads the settings record and the bank list, leads on to the chosen bank, the score
// history or the end.

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace tiku {

struct SessionState;
class ClickableLabel;

class MainMenu : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(SessionState &state);

    // Reads the settings record into the session and shows it. Throws DbError.
    void load();
    // Shows the settings the session already holds, without reading them.
    void showHeldSettings();

signals:
    // "下一步", once the chosen bank is ready for a session.
    void bankChosen();
    void scoresRequested();
    void quitRequested();

private:
    ClickableLabel *addLink(const QString &name, const QString &text, const QFont &font, const QColor &color,
                            const QRect &geometry, std::function<QString()> target);
    QPushButton *addButton(const QString &name, const QString &text, int top);
    void addBankChooser();
    void showBanks();
    void bankPicked(int index);
    void manageBanks();
    void goToBank();

    SessionState &state_;
    QLabel *softTitle_;
    QLabel *subject_;
    QComboBox *bankChooser_;
    ClickableLabel *appTitle_;
    ClickableLabel *contactLine_;
    std::vector<std::pair<ClickableLabel *, std::function<QString()>>> links_;
};

} // namespace tiku
