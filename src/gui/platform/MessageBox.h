#pragma once
// Modal message boxes titled with the application title.

#include <QString>

class QWidget;

namespace tiku {

void ShowInfo(QWidget *parent, const QString &title, const QString &text);
void ShowError(QWidget *parent, const QString &title, const QString &text);
// True when the user answers OK (of OK and Cancel).
bool AskOkCancel(QWidget *parent, const QString &title, const QString &text);
// True when the user answers Yes (of Yes and No).
bool AskYesNo(QWidget *parent, const QString &title, const QString &text);

} // namespace tiku
