/*
 * Turns a double into a short two-decimal text and typed decimal text back into a double, without
 * consulting the locale: the decimal mark comes in as an argument, and reading takes a point or a
 * comma. FormatReadout picks the leading-zero prefix and leaves the number to twoDecimalText,
 * which has wholeNumberText write a nonzero integer part. readDecimalText shares no state with
 * them; it rewrites the input into the plain form that std::from_chars takes and then tells the
 * ways that call can fail apart.
 */
#include "swing_model/readout_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace swing {

namespace {

std::string wholeNumberText(double wholeValue)
{
    // Fixed notation with no fraction covers every finite magnitude.
    char buffer[400];
    // The largest finite double has 309 digits before the mark, so with a sign the text still fits
    // in 400 characters and result.ec needs no check.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, wholeValue,
                                      std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string twoDecimalText(double x, std::string_view separator)
{
    if (!std::isfinite(x))
        return {};

    // Below SmallMagnitude, |x| × 100 and the split into whole and hundredths
    // are exact enough; above it the product loses the hundredths (and past
    // about 1.8e306 overflows), so the fraction is taken apart first.
    constexpr double SmallMagnitude = 1e12;
    const double magnitude = std::fabs(x);
    double whole = 0;
    int fraction = 0;
    if (magnitude < SmallMagnitude) {
        // Rounding to whole hundredths before the split lets a carry reach the integer part by
        // itself: 1.999 gives 200, so whole is 2 and fraction 0.
        const double hundredths = std::round(magnitude * 100.0);
        whole = std::floor(hundredths / 100.0);
        fraction = static_cast<int>(hundredths - whole * 100.0);
    } else {
        whole = std::floor(magnitude);
        fraction = static_cast<int>(std::round((magnitude - whole) * 100.0)); // 0 to 100
        if (fraction == 100) { // only below 2^52, where whole + 1 is exact
            whole += 1;
            fraction = 0;
        }
    }

    std::string text;
    if (x < 0)
        text += '-';
    if (whole > 0)
        text += wholeNumberText(whole);
    text += separator;
    if (fraction != 0) {
        // The tens digit is written even when it is 0, so 0.05 becomes ".05"; 0.5 gives fraction
        // 50 and stops after the "5".
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::string FormatReadout(double x, ReadoutMode mode, std::string_view separator)
{
    if (!std::isfinite(x))
        return {};
    // Uses the same product as twoDecimalText does for small values, so prefix and digits agree:
    // 0.996 gives 100 hundredths and reads "1.".
    const bool roundsToOne = std::round(std::fabs(x) * 100.0) >= 100.0;
    switch (mode) {
    case ReadoutMode::Plain:
        break;
    case ReadoutMode::Time:
        if (x < 1 && !roundsToOne)
            return "0" + twoDecimalText(x, separator);
        break;
    case ReadoutMode::Signed:
        if (x >= 0 && x < 1 && !roundsToOne)
            return "0" + twoDecimalText(x, separator);
        // Passing −x keeps twoDecimalText from writing a second minus after the zero: −0.25 gives
        // "-0" + ".25".
        if (x < 0 && x > -1 && !roundsToOne)
            return "-0" + twoDecimalText(-x, separator);
        break;
    }
    return twoDecimalText(x, separator);
}

std::optional<double> readDecimalText(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    // std::from_chars takes neither a leading plus nor a comma, so the number is rebuilt without
    // them. Letters end the loop, so "nan", "inf" and exponents never reach the conversion.
    std::string normal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        normal += text[i++];
    bool digits = false;
    bool mark = false;
    bool wholePart = false; // a digit other than 0 before the mark: the value is at least 1
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            wholePart = wholePart || (c != '0' && !mark);
            normal += c;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
            normal += '.';
        } else {
            return std::nullopt;
        }
    }
    // With a digit present normal is not empty, which the back() and front() calls below need.
    if (!digits)
        return std::nullopt;
    if (normal.back() == '.')
        normal.pop_back(); // "2." means 2
    if (normal.front() == '+')
        normal.erase(0, 1);

    double value = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ptr != normal.data() + normal.size())
        return std::nullopt;
    // from_chars reports overflow and underflow with the same error, so wholePart separates them.
    if (result.ec == std::errc::result_out_of_range && !wholePart) // too close to zero to hold
        return normal.front() == '-' ? -0.0 : 0.0;
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace swing
