#include "core/base/Clock.h"

#include <QDateTime>

#include <atomic>

namespace kesora {

namespace {

class SystemClock final : public Clock
{
public:
    qint64 now() const override { return QDateTime::currentSecsSinceEpoch(); }
};

const SystemClock systemClock;
std::atomic<const Clock *> installed{nullptr};

} // namespace

const Clock &Clock::current()
{
    const Clock *clock = installed.load();
    return clock ? *clock : systemClock;
}

void Clock::install(const Clock *clock)
{
    installed.store(clock);
}

qint64 currentTime()
{
    return Clock::current().now();
}

} // namespace kesora
