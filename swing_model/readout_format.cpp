#include "swing_model/readout_format.h"

#include "swing_model/exact_decimal.h"

#include <cmath>

namespace swing {

namespace {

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
        text += wholeNumberDigits(whole);
    text += separator;
    if (fraction != 0) {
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

    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    std::size_t fractionDigits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits += c;
            if (mark)
                ++fractionDigits;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true; // "2." means 2
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;

    const NearestDouble nearest = nearestDouble(digits, fractionDigits);
    switch (nearest.fit) {
    case DecimalFit::Held:
        return negative ? -nearest.value : nearest.value;
    case DecimalFit::TooSmall: // too close to zero to hold
        return negative ? -0.0 : 0.0;
    case DecimalFit::TooLarge:
        break;
    }
    return std::nullopt;
}

} // namespace swing
