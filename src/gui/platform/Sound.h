#pragma once
// Playing a WAV file by path without waiting for it.

#include <QString>
#include <functional>

namespace tiku {

// Starts playing `path` in the background. Machines without an audio output play nothing, quietly.
void PlaySoundFile(const QString &path);

// Lets tests see which sounds would have been played (even where there is no audio output).
void SetSoundObserver(std::function<void(const QString &)> observer);

// The system's warning beep, for a key that a box refuses.
void Beep();
// Lets tests hear the beeps.
void SetBeepObserver(std::function<void()> observer);

} // namespace tiku
