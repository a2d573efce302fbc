#pragma once
// The result screen Form4: the paper's size, the answers right now and the first score, every
// question marked right or wrong; a click reviews a question on the test board, "结束考试" ends
// the test with its score row. Loaded anew after every review, so its counts are current.

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace tiku {

class ClickableLabel;
class TestSession;
struct SessionState;

class ResultScreen final : public QWidget {
    Q_OBJECT
public:
    ResultScreen(SessionState &state, std::shared_ptr<TestSession> session);

signals:
    // The question at `position` (1-based) is to be reviewed on the test board.
    void reviewRequested(int position);
    // The test is over, its score row written (or reported as not written).
    void finished();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void createControls();
    void load();
    void endTest();
    void highlightLink(ClickableLabel *link);
    void blink();

    SessionState &state_;
    std::shared_ptr<TestSession> session_;
    QLabel *questionCount_, *rightCount_, *firstScore_;
    QListWidget *questionList_;
    QLabel *contactLine_;
    std::array<ClickableLabel *, 3> links_{}; // Label7, Label4, Label6 from left to right
    QPushButton *endButton_;
    QTimer *blinkTimer_;
    bool blinkBold_ = false; // the weight 我的淘宝 has in the blinking
};

} // namespace tiku
