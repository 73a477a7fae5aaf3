#include "platform/qt/mersenne_random.h"

#include <cstdint>
#include <cstring>

namespace platform {

void MersenneRandom::seed(float seconds)
{
    // Every bit of the reading counts, so seeds a few milliseconds apart differ.
    // (memcpy rather than std::bit_cast, which not every C++ library we build with has.)
    static_assert(sizeof(std::uint32_t) == sizeof seconds);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    engine_.seed(bits);
}

float MersenneRandom::next()
{
    // 24 random bits fill a float's mantissa exactly: uniform on [0, 1), never 1.
    return static_cast<float>(engine_() >> 8) / 16777216.0f;
}

} // namespace platform
