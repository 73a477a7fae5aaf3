#pragma once

#include <optional>
#include <string>
#include <string_view>

// The two-decimal readout text of the pattern "##.##": |x| rounded to two
// decimals (halves away from zero), "-" when x < 0, the integer part without
// leading zeros (0 writes nothing), the decimal separator always, then the
// fraction digits without trailing zeros. 0.5 → ".5", 2 → "2.", 123 → "123.".
//
// Modes add a leading-zero prefix tested on the unrounded value:
//   Plain   no prefix;
//   Time    "0" before the text when x < 1;
//   Signed  "0" when 0 ≤ x < 1, "-0" and the text of |x| when −1 < x < 0.
// A value that rounds to ±1 takes no prefix ("1.", not "01.").
//
// Every double has a text. The largest finite values write their integer part
// in full, every digit of the double's exact value (1e20 → "100000000000000000000.",
// up to 309 digits). NaN and ±infinity have no readout: the text is empty. The
// display never passes such values; the exercise can, from what a learner types.

namespace swing {

enum class ReadoutMode { Plain, Time, Signed };

// The separator is the user's locale's decimal mark, as UTF-8 text.
std::string twoDecimalText(double x, std::string_view separator);
std::string FormatReadout(double x, ReadoutMode mode, std::string_view separator);

// Reads the learner's number, whichever mark was typed:
//   blank* [+|-] digit* [("." | ",") digit*] blank*   with at least one digit,
// blanks being space, tab, newline, carriage return, vertical tab and form feed.
// "2." and ".5" are numbers; "." alone is not. The value is the nearest double;
// one too close to zero to hold reads as zero with its sign, and one too large
// to hold is no number. Anything else gives nothing.
//
// The separator-only readouts of values below half a hundredth ("." and "-.")
// carry no digit and so do not read back; every other plain readout does.
std::optional<double> readDecimalText(std::string_view text);

} // namespace swing
