// Fixed and scientific number texts.
#include "plot/number_text.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace ximo {

namespace {

// Text already as long as width comes back whole, never cut. Comparing as int also lets a negative
// width through here, before the cast below would turn it into a huge count.
std::string rightAligned(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

std::string nonFiniteWord(double v) {
    // NaN goes first because v < 0 is false for it, which would give "Inf".
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Inf" : "Inf";
}

} // namespace

std::string formatText(const char* format, ...) {
    // Most texts fit a small buffer: one formatting pass; longer ones take a second.
    char buffer[128];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand and
    // ended on both return paths.
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(copy);
        return out;
    }
    // n leaves out the terminating null: 127 characters still fit the buffer, 128 take the second
    // pass.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.assign(buffer, static_cast<std::size_t>(n));
    } else {
        out.resize(static_cast<std::size_t>(n));
        // The extra 1 is for the null, which lands on the string's own terminator.
        std::vsnprintf(out.data(), out.size() + 1, format, copy);
    }
    va_end(copy);
    return out;
}

std::string fixedText(double v, int width, int decimals) {
    if (!std::isfinite(v)) return rightAligned(nonFiniteWord(v), width);
    return formatText("%*.*f", width, decimals, v);
}

std::string sciText(double v, int digits, int expDigits) {
    if (!std::isfinite(v)) return rightAligned(nonFiniteWord(v), digits + 3 + expDigits);
    // printf gives the mantissa and at least two exponent digits; widen the exponent.
    std::string s = formatText("%.*E", digits - 1, v);
    const auto e = s.find('E');
    if (e == std::string::npos) return s;
    // Skips the E and its sign: 1.235E+06 has E at 5 and 9 characters, leaving 2.
    const std::size_t digitsGiven = s.size() - (e + 2);
    const std::size_t wanted = static_cast<std::size_t>(expDigits > 0 ? expDigits : 0);
    if (digitsGiven >= wanted) return s;
    // Zeros go between sign and exponent, so with expDigits 4 that text becomes 1.235E+0006.
    return s.substr(0, e + 2) + std::string(wanted - digitsGiven, '0') + s.substr(e + 2);
}

} // namespace ximo
