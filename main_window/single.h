#pragma once

// The drawing calls take their coordinates as 32-bit floats: a double of the
// swing's record narrowed to the nearest one.
inline float single(double value)
{
    return static_cast<float>(value);
}
