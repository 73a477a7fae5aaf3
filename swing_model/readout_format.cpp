#include "readout_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace swing {

namespace {

std::string wholeNumberText(double wholeValue)
{
    // Fixed notation with no fraction covers every finite magnitude.
    char buffer[400];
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
    const double hundredths = std::round(std::fabs(x) * 100.0);
    const double whole = std::floor(hundredths / 100.0);
    const int fraction = static_cast<int>(hundredths - whole * 100.0);

    std::string text;
    if (x < 0)
        text += '-';
    if (whole > 0)
        text += wholeNumberText(whole);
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

    std::string normal;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        normal += text[i++];
    bool digits = false;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits = true;
            normal += c;
        } else if ((c == '.' || c == ',') && !mark) {
            mark = true;
            normal += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    if (normal.back() == '.')
        normal.pop_back(); // "2." means 2
    if (normal.front() == '+')
        normal.erase(0, 1);

    double value = 0;
    const auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (result.ec != std::errc() || result.ptr != normal.data() + normal.size()
        || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace swing
