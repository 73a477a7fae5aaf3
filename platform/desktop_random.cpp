#include "platform/desktop_random.h"

#include <bit>
#include <cstdint>

namespace platform {

void MersenneRandom::seed(float seconds)
{
    // Every bit of the reading counts, so seeds a few milliseconds apart differ.
    engine_.seed(std::bit_cast<std::uint32_t>(seconds));
}

float MersenneRandom::next()
{
    // 24 random bits fill a float's mantissa exactly: uniform on [0, 1), never 1.
    return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

} // namespace platform
