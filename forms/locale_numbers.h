#pragma once

#include "swing_model/readout_format.h"

#include <QString>

// Numbers shown and read in the user's locale (QLocale(), the system's unless
// the program sets another default).

namespace forms {

// The readout text of x with the locale's decimal mark ("1,79" in Russian).
QString localeReadout(double x, swing::ReadoutMode mode);

// A program-written box text read back as a number; 0 when it reads as none.
double localeNumber(const QString& text);

// The shortest text of x with the locale's decimal mark and no grouping ("0,5", "160").
QString localeShortest(double x);

} // namespace forms
