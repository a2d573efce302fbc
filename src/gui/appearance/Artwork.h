#pragma once
// The pictures of the splash and the main menu, drawn in code so they stay sharp and editable.

#include <QPixmap>
#include <QSize>

namespace tiku::artwork {

QPixmap SplashBackground(QSize size);
QPixmap Logo(int side);
QPixmap EnterButton(QSize size);
QPixmap MenuBackground(QSize size);
QPixmap SelectionBackground(QSize size);
QPixmap CalculatorIcon(int side);
QPixmap BackArrow(int side);

} // namespace tiku::artwork
