/*
 * Reads two clocks in seconds: a monotonic one for measuring intervals, and the local time of day.
 */
#include "platform/qt/steady_clock.h"

#include <QTime>
#include <chrono>

namespace platform {

double SteadyClock::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double SteadyClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

} // namespace platform
