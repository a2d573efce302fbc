#pragma once
// Every failure the screens report, worded here: what was not done, why (errors/FailureWords.h)
// and, where the user can do something about it, what.

#include "errors/Failure.h"

#include <QString>

class QWidget;

namespace tiku {

// "颜色更改没有保存：数据文件是只读的，无法写入。\n请…" for `undone` = "颜色更改没有保存".
QString FailureMessage(const QString &undone, const Failure &failure);
void ShowFailure(QWidget *parent, const QString &title, const QString &undone, const Failure &failure);
// The same, offering to try again; true when the user chooses to.
bool AskRetryAfterFailure(QWidget *parent, const QString &title, const QString &undone, const Failure &failure);

} // namespace tiku
