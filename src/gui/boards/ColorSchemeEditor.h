#pragma once
// Form2: one sample per board colour, painted in the session's scheme. A click on a sample
// (or on the free background, which stands for the board background) picks a colour; two
// buttons paint a built-in scheme; "保存" stores the samples' colours; "返回" goes back.

#include "store/ColorScheme.h"

#include <QWidget>

class QLabel;

namespace tiku {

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
    // Paints a scheme onto the samples; at load the question sample's text keeps its black.
    void paintScheme(const ColorScheme &c, bool questionTextOnBothSamples);
    // The colour dialog for a sample; the chosen colour goes onto `targets`.
    void pickColor(QWidget *sample, Part part, const QStringList &targets);
    void paint(const QString &name, Part part, const QColor &color);
    QColor shown(const QString &name, Part part) const;
    void save();

    SessionState &state_;
};

} // namespace tiku
