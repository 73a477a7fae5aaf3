#pragma once

#include "platform/platform.h"

namespace platform {

// The clock a run is timed by: it never goes back. When the clock it reads
// steps backwards (a wall clock set back, a faulty backend), the step is cut
// out as a pause would be, and time goes on from the last reading. A clock
// that stands still gives the same time until it moves again.
class ForwardClock {
public:
    explicit ForwardClock(const Clock& clock) : clock_(clock) {}
    double now();

private:
    const Clock& clock_;
    bool read_ = false;
    double last_ = 0;   // the last time handed out
    double offset_ = 0; // added to the clock's reading: the steps back so far
};

} // namespace platform
