#pragma once
// What a user sees wrong in a window's layout: a control reaching out of the window, two
// sibling controls over each other, a caption or text cut. One line per fault, naming them.

#include <QPair>
#include <QStringList>

class QWidget;

namespace tiku::test {

// Pairs of objectNames that stand over each other by design (a text on its background, a
// box in a sentence's blank, a picture pane over the title behind it).
using IntendedOverlaps = QList<QPair<QString, QString>>;

QStringList layoutFaults(QWidget *window, const IntendedOverlaps &intended = {});

} // namespace tiku::test
