#pragma once
// A one-line sentence whose blanks are half a character wide, as in the screens' design font, so
// that a box laid over a run of them holds three digits. (The installed serif's blanks are narrower.)

#include <QLabel>

namespace tiku {

class BlankSentenceLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // Distance from the label's left edge to the start of character `index` of its text.
    int advanceTo(qsizetype index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int blankWidth() const;
};

} // namespace tiku
