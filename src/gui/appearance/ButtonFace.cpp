#include "appearance/ButtonFace.h"

#include <QPushButton>

namespace tiku {

void SetButtonFace(QPushButton *button, const QColor &face)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 5px; color: black; }"
                       "QPushButton:pressed { background: %3; }"
                       // A ring inside the face, seen on a dark board as on a light one.
                       "QPushButton:focus { border: 3px double %4; }"
                       // Plainly out of use: grey face, grey text, dashed edge.
                       "QPushButton:disabled { background: #e4e4e4; color: #8c8c8c; border: 1px dashed #a0a0a0; }")
            .arg(face.name(), face.darker(150).name(), face.darker(115).name(), face.darker(250).name()));
}

} // namespace tiku
