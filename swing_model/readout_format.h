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

namespace swing {

enum class ReadoutMode { Plain, Time, Signed };

// The separator is the user's locale's decimal mark, as UTF-8 text.
std::string twoDecimalText(double x, std::string_view separator);
std::string FormatReadout(double x, ReadoutMode mode, std::string_view separator);

// Reads "[sign] digits [mark digits]" (mark '.' or ',', blanks around ignored),
// whichever mark the learner typed. Anything else, and any text whose value
// is not a finite number, gives nothing.
std::optional<double> readDecimalText(std::string_view text);

} // namespace swing
