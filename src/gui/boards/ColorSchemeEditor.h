#pragma once
// Form2: one sample per board colour, painted in the session's scheme. A click on a sample
// (or on the free background, which stands for the board background) picks a colour; two
// buttons paint a built-in scheme; "保存" stores the samples' colours; "返回" goes back.

#include "store/ColorScheme.h"

#include <QWidget>
#include <vector>

namespace tiku {

class ClickableLabel;
struct SessionState;

class ColorSchemeEditor final : public QWidget {
    Q_OBJECT
public:
    explicit ColorSchemeEditor(SessionState &state);

    // The colours the samples show, as "保存" takes them.
    ColorScheme shownScheme() const;

signals:
    void returnRequested();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Part { Background, Text };
    void createControls();
    ClickableLabel *makeSample(const QString &name, const QString &text, const QRect &twips, bool opaque);
    // Paints a scheme onto the samples; at load the question sample's text keeps its black.
    void paintScheme(const ColorScheme &c, bool questionTextOnBothSamples);
    // The colour dialog, starting on the first target's colour; the chosen colour goes onto every
    // target. The editor itself stands for the board background.
    void pickColor(Part part, const std::vector<QWidget *> &targets);
    void paint(QWidget *w, Part part, const QColor &color);
    QColor shown(const QWidget *w, Part part) const;
    void save();

    SessionState &state_;
    // One sample per colour of the scheme; "底色->" names the board background, which is the editor's own.
    ClickableLabel *promptSample_, *rateSample_, *questionBackgroundSample_, *questionTextSample_,
        *optionBackgroundSample_, *optionTextSample_, *rightBackgroundSample_, *wrongBackgroundSample_,
        *selectedBackgroundSample_, *explanationSample_, *boardBackgroundSample_;
};

} // namespace tiku
