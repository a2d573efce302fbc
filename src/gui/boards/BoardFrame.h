#pragma once
// What the three answer boards share apart from the question: caption, the one-second
// clock with its text, colour roles, the proportional layout over the canvas, font size
// and bold, and the calculator. A board creates its named controls; the frame places them
// by their names in the design when it is first shown, and paints the parts the board hands it.

#include "boards/BoardLayouts.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QShortcut;
class QTimer;

namespace tiku {

class CheckBoxWithField;
class ClickableLabel;
class QuestionPanel;
struct SessionState;

// What a board holds beside the frame's own controls, by role, for the colour scheme and the
// header line.
struct BoardParts {
    const QuestionPanel &panel;          // question, options, explanation, header line and mark box
    std::vector<QCheckBox *> checkBoxes; // on the board background, captions in the prompt colour
    std::vector<QLabel *> links;         // in the prompt colour
    QLabel *rate;                        // the first-time-correct rate, where the board shows it
};

class BoardFrame : public QWidget {
    Q_OBJECT
public:
    BoardFrame(SessionState &state, BoardKind kind);

    // Paints the colours of the scheme that are not option backgrounds.
    void ApplyColorScheme();
    // Moves a control to a top, or gives it a height, in canvas units at the current scale;
    // the next resize returns it to its place in the layout.
    void setCanvasTop(QWidget *w, double top);
    void setCanvasHeight(QWidget *w, double height);
    // The controls of the header line that move with the picture pane.
    std::vector<QWidget *> headerLine() const;
    // Where the layout puts the named control at the current size.
    QRect placedRect(const QString &name) const;
    // Canvas units down the board, in pixels at the current size.
    int canvasY(double units) const;
    // The top of the highest control the board places and shows below `y` pixels, at the current size.
    int topOfControlsBelow(int y) const;

    BoardKind kind() const { return kind_; }
    QTimer *clockTimer() const { return clockTimer_; }
    QLabel *clockText() const { return clockText_; }

protected:
    virtual BoardParts parts() const = 0;
    // A button with the boards' face, and a check box, both named.
    QPushButton *makeButton(const QString &name, const QString &text);
    QCheckBox *makeCheck(const QString &name, const QString &text, const QFont &font);
    // A check box whose caption's blank holds `field`.
    CheckBoxWithField *makeCheckWithField(const QString &name, const QString &text, const QFont &font, QWidget *field);
    // Letters A–E and digits 1–5 choose option 0–4 (a delay being typed keeps its digits),
    // ← and → move, Enter runs `enter` when there is one and while it is enabled; otherwise
    // Enter presses the focused button, as on every screen.
    void installAnswerKeys(std::function<void(int)> choose, std::function<void()> previous, std::function<void()> next,
                           std::function<void()> enter = {});
    void setEnterEnabled(bool enabled);
    // While the board has no explanation to show (a test before its hand-in), the controls under
    // the answer rows move down into the explanation's place, and the question has their room.
    void setExplanationRoomFree(bool free);
    // The labels whose font the size list and the bold box change.
    void setTextLabels(std::function<std::vector<QWidget *>()> labels) { textLabels_ = std::move(labels); }
    // After the proportional layout and after a change of font: the question on display is
    // arranged again (pane, option rows, marks), so a resize keeps its layout.
    virtual void layOutQuestion() {}
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    SessionState &state_;
    const BoardKind kind_;
    const BoardDesign &design_;

private:
    void applyTextFont();
    void placeControls();
    QRect toPixels(const QRectF &canvasRect) const;
    // Where `place` stands on the canvas now: its design, moved down while the explanation's room is free.
    QRectF canvasRect(const ControlPlace &place) const;
    void startCalculator();

    QTimer *clockTimer_;
    QLabel *clockText_;
    QComboBox *fontSizeBox_;
    QCheckBox *boldBox_;
    ClickableLabel *calculatorIcon_;
    int pickedSize_ = 12;
    bool shown_ = false;
    double freedRoom_ = 0; // canvas units the controls under the rows have moved down
    double bandTop_ = 0;   // the top of those controls in the design
    std::function<std::vector<QWidget *>()> textLabels_;
    std::vector<QShortcut *> enterKeys_;
    std::vector<QPushButton *> buttons_;
    std::vector<CheckBoxWithField *> fieldBoxes_;
};

// The caption of every board: title, question count, application title and machine name.
QString BoardCaption(const SessionState &s);

} // namespace tiku
