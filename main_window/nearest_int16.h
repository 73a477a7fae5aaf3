#pragma once

#include <cmath>
#include <cstdint>

// The nearest 16-bit whole number to x. A value exactly halfway between two
// whole numbers goes to the even one (12.5 → 12, 13.5 → 14, −0.5 → 0). Values
// beyond the 16-bit range give its nearest end; NaN gives 0. Needs no
// particular floating-point rounding mode.
inline std::int16_t nearestInt16(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 32767)
        return 32767;
    if (x <= -32768)
        return -32768;
    const double lower = std::floor(x);
    const double above = x - lower;
    double nearest = lower;
    if (above > 0.5 || (above == 0.5 && std::fmod(lower, 2) != 0))
        nearest = lower + 1;
    return static_cast<std::int16_t>(nearest);
}
