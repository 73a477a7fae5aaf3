/*
 * Declares the clock backed by the system's monotonic and wall time.
 */
#pragma once

#include "platform/platform.h"

namespace platform {

class SteadyClock final : public Clock {
public:
    double now() const override;
    double secondsSinceMidnight() const override;
};

} // namespace platform
