// Fuzzes readDecimalText against its documented grammar and FormatReadout in
// its three modes. Every input is read as text; its first eight bytes are also
// taken as a double and formatted. A broken property stops the run.

#include "swing_model/readout_format.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using swing::FormatReadout;
using swing::ReadoutMode;

void require(bool holds, const char* what, std::string_view subject)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken: %s\nsubject (%zu bytes): %.*s\n", what, subject.size(),
                 static_cast<int>(subject.size()), subject.data());
    std::abort();
}

constexpr std::string_view Blanks = " \t\n\r\v\f";
constexpr std::string_view Digits = "0123456789";

// The grammar  blank* [+|-] digit* [("."|",") digit*] blank*  with at least one
// digit, matched by spans. Gives the number in C notation, or nothing.
std::optional<std::string> numberByGrammar(std::string_view text)
{
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);

    std::string number;
    if (text.front() == '+' || text.front() == '-') {
        number += text.front();
        text.remove_prefix(1);
    }
    const auto whole = std::min(text.find_first_not_of(Digits), text.size());
    number += text.substr(0, whole);
    text.remove_prefix(whole);
    std::size_t fraction = 0;
    if (!text.empty() && (text.front() == '.' || text.front() == ',')) {
        text.remove_prefix(1);
        fraction = std::min(text.find_first_not_of(Digits), text.size());
        number += '.';
        number += text.substr(0, fraction);
        text.remove_prefix(fraction);
    }
    if (!text.empty() || whole + fraction == 0)
        return std::nullopt;
    return number;
}

bool hasDigit(std::string_view text)
{
    return text.find_first_of(Digits) != std::string_view::npos;
}

// Checks the shape of a two-decimal text, [-] integer digits without a leading
// zero, the separator, at most two fraction digits without a trailing zero, and
// that its digits are |x| to the nearest hundredth. Gives that magnitude.
double checkTwoDecimalText(std::string_view text, std::string_view separator, double x)
{
    std::string_view rest = text;
    require(!rest.empty(), "a finite value has a text", text);
    const bool minus = rest.front() == '-';
    require(minus == (x < 0), "a minus sign exactly for values below zero", text);
    if (minus)
        rest.remove_prefix(1);
    const auto mark = rest.find(separator);
    require(mark != std::string_view::npos, "the separator is always written", text);
    const std::string_view whole = rest.substr(0, mark);
    const std::string_view fraction = rest.substr(mark + separator.size());
    require(whole.find_first_not_of(Digits) == std::string_view::npos, "integer part is digits", text);
    require(whole.empty() || whole.front() != '0', "no leading zero", text);
    require(fraction.size() <= 2 && fraction.find_first_not_of(Digits) == std::string_view::npos,
            "at most two fraction digits", text);
    require(fraction.empty() || fraction.back() != '0', "no trailing zero", text);

    std::string number(whole);
    number += '.';
    number += fraction;
    const double shown = std::strtod(number.c_str(), nullptr);
    const double magnitude = std::fabs(x);
    require(std::fabs(shown - magnitude) <= 0.005 + magnitude * 1e-15, "the digits are |x| rounded", text);
    return shown;
}

void checkReadouts(double x)
{
    for (const char* separator : {".", ","}) {
        const std::string plain = FormatReadout(x, ReadoutMode::Plain, separator);
        const std::string time = FormatReadout(x, ReadoutMode::Time, separator);
        const std::string signedText = FormatReadout(x, ReadoutMode::Signed, separator);
        if (!std::isfinite(x)) {
            require(plain.empty() && time.empty() && signedText.empty(), "no number, no text", plain);
            continue;
        }
        const double shown = checkTwoDecimalText(plain, separator, x);

        // The prefix goes before values below 1 in magnitude whose text is not yet 1.
        const bool prefixed = std::fabs(x) < 1 && shown < 1;
        require(time == (prefixed && x < 1 ? "0" + plain : plain), "time mode", time);
        const std::string expectedSigned = !prefixed ? plain
            : x < 0 ? "-0" + plain.substr(1)
                    : "0" + plain;
        require(signedText == expectedSigned, "signed mode", signedText);

        // A plain readout with a digit reads back as a number with the same readout.
        if (hasDigit(plain)) {
            const auto back = swing::readDecimalText(plain);
            require(back.has_value(), "a plain readout reads back", plain);
            require(FormatReadout(*back, ReadoutMode::Plain, separator) == plain, "and formats the same", plain);
        }
    }
}

void checkReader(std::string_view text)
{
    const auto read = swing::readDecimalText(text);
    const auto number = numberByGrammar(text);
    if (!number) {
        require(!read, "text outside the grammar is no number", text);
        return;
    }
    const double expected = std::strtod(number->c_str(), nullptr);
    require(read.has_value() == std::isfinite(expected), "a number exactly when its value is finite", text);
    if (!read)
        return;
    require(*read == expected || (std::fabs(*read) < DBL_MIN && std::fabs(expected) < DBL_MIN),
            "the nearest double", text);
    checkReadouts(*read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkReader(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        checkReadouts(x);
    }
    return 0;
}
