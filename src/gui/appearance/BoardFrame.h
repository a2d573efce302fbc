#pragma once
// What the three answer boards share apart from answering: caption, clock timer,
// colour roles, the proportional layout over the canvas, font size and bold.

#include "appearance/BoardLayouts.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QTimer;

namespace tiku {

struct SessionState;

class BoardFrame : public QWidget {
    Q_OBJECT
public:
    BoardFrame(SessionState &state, BoardKind kind);

    // Paints the seven colours of the scheme that are not option backgrounds.
    void ApplyColorScheme();
    bool sessionEnded() const { return SessionEnded; }

protected:
    // Called by the board once all its named controls exist: records the layout, sets the
    // caption, starts the clock and paints the colours.
    void loadFrame();
    // One clock tick of Timer1.
    virtual void tick() = 0;
    // The labels whose font the size list and the bold box change.
    virtual std::vector<QWidget *> textLabels() const = 0;

    void resizeEvent(QResizeEvent *event) override;
    // Moves a control to a top, or gives it a height, in canvas units at the current scale;
    // the next resize returns it to its recorded place.
    void setCanvasTop(QWidget *w, double top);
    void setCanvasHeight(QWidget *w, double height);

    template <typename T = QWidget>
    T *control(const QString &name) const { return findChild<T *>(name); }

    SessionState &state_;
    const BoardDesign &design_;
    bool SessionEnded = false;
    QTimer *timer1_;
    QComboBox *combo3_;
    QCheckBox *check6_;

private:
    void applyTextFont();

    int pickedSize_ = 12;

    struct Recorded {
        QWidget *widget;
        QRectF rect;
    };
    std::vector<Recorded> layout_;
};

// The caption of every board: title, question count, application title and machine name.
QString BoardCaption(const SessionState &s);

} // namespace tiku
