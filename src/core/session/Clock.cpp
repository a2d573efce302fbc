#include "session/Clock.h"

#include <QElapsedTimer>

namespace tiku {

namespace {

class MachineClock final : public Clock {
public:
    MachineClock() { steady_.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 steadyMs() const override { return steady_.elapsed(); }

private:
    QElapsedTimer steady_;
};

} // namespace

const Clock &SystemClock()
{
    static const MachineClock clock;
    return clock;
}

} // namespace tiku
