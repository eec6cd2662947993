// Number texts of the whole program: fixed and scientific forms and integer fields, all made
// with std::to_chars, so they read the same whatever the user's locale.
#pragma once

#include <string>

namespace ximo {

/// How a value that is not a finite number reads.
struct NonFiniteWords {
    const char* nan;      // NaN with the sign bit clear
    const char* minusNan; // NaN with the sign bit set
    const char* inf;
    const char* minusInf;
};

/// Value lines, results and labels: "NaN", "Inf", "-Inf".
inline constexpr NonFiniteWords listWords{"NaN", "NaN", "Inf", "-Inf"};
/// Data table cells: "nan", "Inf", "-Inf" ("nan" is also the table's missing value).
inline constexpr NonFiniteWords tableWords{"nan", "nan", "Inf", "-Inf"};
/// Dialog fields, the pointer readout and axis numbers: "nan", "-nan", "inf", "-inf".
inline constexpr NonFiniteWords lowerWords{"nan", "-nan", "inf", "-inf"};

/// Appends v in fixed notation with `decimals` decimals, right-aligned in at least `width`
/// characters (a longer text widens the field). The exact binary value is rounded to the
/// nearest text, halves to even; the point is the decimal separator.
void appendFixed(std::string& out, double v, int width, int decimals,
                 const NonFiniteWords& words = listWords);

/// v in fixed notation as appendFixed writes it.
std::string fixedText(double v, int width, int decimals, const NonFiniteWords& words = listWords);

/// Appends v in scientific form with `digits` significant digits and at least `expDigits`
/// exponent digits: 1.235E+06 for 4 and 2, 1.2345679E+0007 for 8 and 4. Rounds like
/// appendFixed. Non-finite values read "NaN", "Inf" and "-Inf", right-aligned in the width a
/// positive finite value takes.
void appendSci(std::string& out, double v, int digits, int expDigits);

/// v in scientific form as appendSci writes it.
std::string sciText(double v, int digits, int expDigits);

/// v with `precision` significant digits in the shorter of the fixed and scientific forms, as
/// printf's "%.{precision}g" writes it in the "C" locale ("1e+06", "0.1"): for messages.
std::string generalText(double v, int precision);

/// n right-aligned in at least `width` characters.
std::string intText(long long n, int width);

} // namespace ximo
