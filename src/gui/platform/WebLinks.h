#pragma once
// The desktop's "open" action for the publisher's web addresses.

#include <QString>
#include <QUrl>
#include <functional>

namespace tiku {

// Hands `address` to the user's browser when it is an http or https address;
// anything else (empty, a file, a program) opens nothing. Returns whether it was handed on.
bool OpenWebAddress(const QString &address);
// Whether `address` is one OpenWebAddress would open.
bool IsWebAddress(const QString &address);

// Replaces the desktop action, so tests see what would have been opened. Pass {} to restore.
void SetWebOpener(std::function<bool(const QUrl &)> opener);

} // namespace tiku
