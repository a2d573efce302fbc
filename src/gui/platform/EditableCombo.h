#pragma once
// Makes a combo box one the user can type into without building its popup list, which is made
// the first time it opens. QComboBox::setEditable builds the list at once: two thirds of the time
// a board spent on its three such boxes.

class QComboBox;

namespace tiku {

void MakeEditable(QComboBox *combo);

} // namespace tiku
