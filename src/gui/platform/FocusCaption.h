#pragma once
// A radio button or tick box whose text stands in a label beside it draws no focus frame of its
// own (the style frames the text, and it has none): the label shows the keyboard focus instead.

class QAbstractButton;
class QLabel;

namespace tiku {

void ShowFocusOnCaption(QAbstractButton *button, QLabel *caption);

} // namespace tiku
