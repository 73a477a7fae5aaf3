/*
 * Keeps the time of one run by moving its start forward by the length of each pause, so a tick
 * needs a single subtraction; resume relies on the moment that pause stored.
 */
#include "swing_model/run_clock.h"

#include "swing_model/swing_laws.h"

namespace swing {

void RunClock::start(double now)
{
    startTime_ = now;
    running_ = true;
    paused_ = false;
}

void RunClock::pause(double now)
{
    pauseStart_ = now;
    paused_ = true;
}

void RunClock::resume(double now)
{
    const double pauseLength = now - pauseStart_;
    // Start 10, pause 12, resume 15: the start becomes 13, and a tick at 16 reads 3 s.
    startTime_ = startTime_ + pauseLength;
    paused_ = false;
}

void RunClock::stop()
{
    running_ = false;
    paused_ = false;
    elapsed_ = 0;
}

float RunClock::tick(double now)
{
    elapsed_ = swing::elapsed(now, startTime_);
    return elapsed_;
}

bool RunClock::overLimit() const
{
    return elapsed_ >= RunLimit;
}

} // namespace swing
