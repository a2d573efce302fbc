#include "appearance/ButtonFace.h"

#include <QPushButton>

namespace tiku {

void SetButtonFace(QPushButton *button, const QColor &face)
{
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 5px; color: black; }"
                                         "QPushButton:pressed { background: %3; }"
                                         "QPushButton:focus { border: 2px solid %4; }"
                                         "QPushButton:disabled { color: gray; }")
                              .arg(face.name(), face.darker(150).name(), face.darker(115).name(), face.darker(250).name()));
}

} // namespace tiku
