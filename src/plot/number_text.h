// Number texts of the value lists, labels and axes: fixed and scientific forms with
// readable words for values that are not finite.
#pragma once

#include <string>

namespace ximo {

/// v in fixed notation, right-aligned in width with the given decimals ("%*.*f");
/// NaN and infinities read "NaN", "Inf" and "-Inf", right-aligned in the same width.
std::string fixedText(double v, int width, int decimals);

/// v in scientific form with `digits` significant digits and at least `expDigits`
/// exponent digits (1.235E+06 for 4 and 2). NaN and infinities read "NaN", "Inf" and
/// "-Inf", right-aligned in the width a positive finite value takes.
std::string sciText(double v, int digits, int expDigits);

/// printf-style formatting into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace ximo
