#pragma once

#include <QColor>

class QPushButton;

namespace tiku {

// Gives a button the coloured face of the screens: a darker border, darker when pressed,
// and a stronger border while it has the keyboard.
void SetButtonFace(QPushButton *button, const QColor &face);

} // namespace tiku
