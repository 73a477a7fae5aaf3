#include "swing_model/exact_decimal.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace swing {

namespace {

// An unsigned integer of any size: 32-bit limbs, least significant first,
// no zero limb at the top (zero is empty). Only what the two conversions need.
using Big = std::vector<std::uint32_t>;

void trim(Big& a)
{
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

// a = a × factor + addend
void multiplyAdd(Big& a, std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (auto& limb : a) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0)
        a.push_back(static_cast<std::uint32_t>(carry));
    trim(a);
}

// a = a / divisor; returns the remainder
std::uint32_t divide(Big& a, std::uint32_t divisor)
{
    std::uint64_t remainder = 0;
    for (auto limb = a.rbegin(); limb != a.rend(); ++limb) {
        const std::uint64_t current = (remainder << 32) | *limb;
        *limb = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    trim(a);
    return static_cast<std::uint32_t>(remainder);
}

Big shiftedLeft(const Big& a, std::size_t bits)
{
    if (a.empty())
        return a;
    Big result(bits / 32, 0);
    const unsigned shift = bits % 32;
    std::uint32_t carry = 0;
    for (const auto limb : a) {
        result.push_back(shift == 0 ? limb : (limb << shift) | carry);
        carry = shift == 0 ? 0 : limb >> (32 - shift);
    }
    if (carry != 0)
        result.push_back(carry);
    return result;
}

std::size_t bitLength(const Big& a)
{
    if (a.empty())
        return 0;
    std::size_t bits = (a.size() - 1) * 32;
    for (std::uint32_t top = a.back(); top != 0; top >>= 1)
        ++bits;
    return bits;
}

int compare(const Big& a, const Big& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// a = a − b, for a ≥ b
void subtract(Big& a, const Big& b)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t difference = std::int64_t(a[i]) - borrow - (i < b.size() ? std::int64_t(b[i]) : 0);
        borrow = difference < 0 ? 1 : 0;
        if (difference < 0)
            difference += std::int64_t(1) << 32;
        a[i] = static_cast<std::uint32_t>(difference);
    }
    trim(a);
}

void multiplyByPowerOfTen(Big& a, std::size_t exponent)
{
    for (; exponent >= 9; exponent -= 9)
        multiplyAdd(a, 1000000000u, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 10;
    multiplyAdd(a, rest, 0);
}

// Beyond this many significant digits only whether any further digit is
// nonzero decides the rounding: a tie between two doubles, or a double itself,
// never has more than 767.
constexpr std::size_t KeptDigits = 800;

} // namespace

std::string wholeNumberDigits(double w)
{
    if (!(w >= 1))
        return "0";
    int exponent = 0;
    const double fraction = std::frexp(w, &exponent); // w = fraction × 2^exponent, fraction in [0.5, 1)
    std::uint64_t significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shift = exponent - 53;
    if (shift <= 0) // w < 2^53: the significand's low bits are zeros, since w is whole
        return std::to_string(significand >> -shift);

    Big value{static_cast<std::uint32_t>(significand), static_cast<std::uint32_t>(significand >> 32)};
    trim(value);
    for (; shift >= 31; shift -= 31)
        multiplyAdd(value, 1u << 31, 0);
    multiplyAdd(value, 1u << shift, 0);

    std::vector<std::uint32_t> groups; // base 10^9, least significant first
    while (!value.empty())
        groups.push_back(divide(value, 1000000000u));
    std::string text = std::to_string(groups.back());
    for (std::size_t i = groups.size() - 1; i-- > 0;) {
        const std::string group = std::to_string(groups[i]);
        text.append(9 - group.size(), '0');
        text += group;
    }
    return text;
}

NearestDouble nearestDouble(std::string_view digits, std::size_t fractionDigits)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    if (digits.empty())
        return {0.0, DecimalFit::Held};

    // The number is below 10^order and at least 10^(order − 1).
    const long long order = static_cast<long long>(digits.size()) - static_cast<long long>(fractionDigits);
    if (order > 309) // at least 10^309, past the largest double (about 1.8 × 10^308)
        return {0.0, DecimalFit::TooLarge};
    if (order < -323) // below 10^−324, under half the smallest double (about 4.9 × 10^−324)
        return {0.0, DecimalFit::TooSmall};

    // number = significant × 10^decimalExponent
    long long decimalExponent = order - static_cast<long long>(digits.size());
    std::string kept(digits.substr(0, KeptDigits));
    if (digits.size() > KeptDigits) {
        decimalExponent += static_cast<long long>(digits.size() - KeptDigits);
        if (digits.substr(KeptDigits).find_first_not_of('0') != std::string_view::npos) {
            kept += '1'; // stands for the nonzero tail: just above the truncated number
            --decimalExponent;
        }
    }
    Big significant;
    for (const char digit : kept)
        multiplyAdd(significant, 10, static_cast<std::uint32_t>(digit - '0'));

    // number = numerator / denominator
    Big numerator = significant;
    Big denominator{1};
    if (decimalExponent >= 0)
        multiplyByPowerOfTen(numerator, static_cast<std::size_t>(decimalExponent));
    else
        multiplyByPowerOfTen(denominator, static_cast<std::size_t>(-decimalExponent));

    // Look for number ≈ q × 2^e with 2^52 ≤ q < 2^53, or q smaller at the
    // smallest exponent, where the doubles below the normal range lie.
    constexpr int SmallestExponent = -1074;
    constexpr int LargestExponent = 971; // (2^53 − 1) × 2^971 is the largest double
    constexpr std::uint64_t Top = std::uint64_t(1) << 53;
    int e = static_cast<int>(bitLength(numerator)) - static_cast<int>(bitLength(denominator)) - 53;
    for (;;) {
        if (e < SmallestExponent)
            e = SmallestExponent;
        Big remainder = e >= 0 ? numerator : shiftedLeft(numerator, static_cast<std::size_t>(-e));
        const Big divisor = e >= 0 ? shiftedLeft(denominator, static_cast<std::size_t>(e)) : denominator;
        std::uint64_t q = 0; // below 2^54 by the choice of e
        for (int bit = 54; bit >= 0; --bit) {
            const Big part = shiftedLeft(divisor, static_cast<std::size_t>(bit));
            if (compare(remainder, part) >= 0) {
                subtract(remainder, part);
                q |= std::uint64_t(1) << bit;
            }
        }
        if (q >= Top) {
            ++e;
            continue;
        }
        const int half = compare(shiftedLeft(remainder, 1), divisor);
        if (half > 0 || (half == 0 && (q & 1) != 0)) {
            ++q;
            if (q == Top) {
                q = Top / 2;
                ++e;
            }
        }
        if (e > LargestExponent)
            return {0.0, DecimalFit::TooLarge};
        if (q == 0)
            return {0.0, DecimalFit::TooSmall};
        return {std::ldexp(static_cast<double>(q), e), DecimalFit::Held};
    }
}

} // namespace swing
