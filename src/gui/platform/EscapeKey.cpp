#include "platform/EscapeKey.h"

#include <QShortcut>
#include <QWidget>

namespace tiku {

void OnEscape(QWidget *window, std::function<void()> back)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    key->setObjectName(QStringLiteral("EscapeKey"));
    QObject::connect(key, &QShortcut::activated, window, std::move(back));
}

} // namespace tiku
