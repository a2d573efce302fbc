#pragma once
// A radio button or tick box whose text stands in a label beside it draws no focus frame of its
// own (the style frames the text, and it has none): the label shows the keyboard focus instead.
// A label that takes the focus itself shows it the same way.

class QLabel;
class QWidget;

namespace tiku {

void ShowFocusOnCaption(QWidget *focusTaker, QLabel *caption);

} // namespace tiku
