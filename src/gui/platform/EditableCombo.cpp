#include "platform/EditableCombo.h"

#include <QComboBox>
#include <QLineEdit>

namespace tiku {

void MakeEditable(QComboBox *combo)
{
    auto *edit = new QLineEdit(combo);
    edit->setPalette(combo->palette());
    combo->setLineEdit(edit);
}

} // namespace tiku
