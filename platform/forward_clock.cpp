/*
 * Keeps the time handed out from decreasing by growing an offset: readings 10, 4, 5 come out as
 * 10, 10, 11.
 */
#include "platform/forward_clock.h"

namespace platform {

double ForwardClock::now()
{
    const double reading = clock_.now();
    if (read_ && reading + offset_ < last_)
        offset_ = last_ - reading;
    read_ = true;
    last_ = reading + offset_;
    return last_;
}

} // namespace platform
