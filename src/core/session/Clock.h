#pragma once
// The time of day and a steady count of milliseconds, behind one seam so that tests
// can set the date of a score row and let a countdown run without waiting.

#include <QDateTime>

namespace tiku {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Milliseconds from some fixed start; never goes back, whatever the wall clock does.
    virtual qint64 steadyMs() const = 0;
};

// The machine's clocks.
const Clock &SystemClock();

} // namespace tiku
