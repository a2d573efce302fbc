#pragma once
// Esc goes back as the screen's own back or return action does.

#include <functional>

class QWidget;

namespace tiku {

void OnEscape(QWidget *window, std::function<void()> back);

} // namespace tiku
