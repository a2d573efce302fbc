#include "platform/Sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QHash>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace tiku {

namespace {
std::function<void(const QString &)> &observer()
{
    static std::function<void(const QString &)> current;
    return current;
}
std::function<void()> &beepObserver()
{
    static std::function<void()> current;
    return current;
}
} // namespace

void SetSoundObserver(std::function<void(const QString &)> o)
{
    observer() = std::move(o);
}

void PlaySoundFile(const QString &path)
{
    if (observer())
        observer()(path);
    // Without an output QSoundEffect warns and never reports the end of playback.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    static QHash<QString, QSoundEffect *> effects;
    QSoundEffect *&effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(path));
    }
    effect->stop();
    effect->play();
}

void SetBeepObserver(std::function<void()> o)
{
    beepObserver() = std::move(o);
}

void Beep()
{
    if (beepObserver())
        beepObserver()();
    QApplication::beep();
}

} // namespace tiku
