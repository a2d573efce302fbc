#pragma once
// Modal message boxes titled with the application title.

#include <QString>

class QWidget;

namespace tiku {

void ShowInfo(QWidget *parent, const QString &title, const QString &text);
void ShowError(QWidget *parent, const QString &title, const QString &text);
// True when the user answers OK (of OK and Cancel). A question about something that cannot be
// undone carries the warning icon and starts on Cancel, so Enter alone does not do it.
enum class Irreversible { No, Yes };
bool AskOkCancel(QWidget *parent, const QString &title, const QString &text,
                 Irreversible irreversible = Irreversible::No);
// True when the user answers Yes (of Yes and No).
bool AskYesNo(QWidget *parent, const QString &title, const QString &text);

} // namespace tiku
