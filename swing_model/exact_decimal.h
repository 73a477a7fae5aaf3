#pragma once

#include <string>
#include <string_view>

// Exact conversions between doubles and decimal digits, written out here
// because not every C++ library we build with has std::to_chars and
// std::from_chars for double; these give the same results on every one.

namespace swing {

// Every decimal digit of a whole number w held in a double, 0 ≤ w < 2^1024,
// without leading zeros ("0" for 0): w = m × 2^k exactly, and m × 2^k is
// written out in full (1e20 → "100000000000000000000").
std::string wholeNumberDigits(double w);

enum class DecimalFit {
    Held,     // the nearest double is finite and, for a nonzero number, nonzero
    TooLarge, // the number rounds past the largest finite double
    TooSmall, // a nonzero number rounds to zero
};

struct NearestDouble {
    double value; // |value|: the double nearest to the number, ties to the even one; 0 unless Held
    DecimalFit fit;
};

// The double nearest to digits × 10^(−fractionDigits), where digits is a
// non-empty run of '0'–'9' (leading zeros allowed) and fractionDigits how many
// of them stand after the decimal mark. Ties go to the double with an even
// last bit; numbers below the smallest double round to it or to zero as any
// other number does.
NearestDouble nearestDouble(std::string_view digits, std::size_t fractionDigits);

} // namespace swing
