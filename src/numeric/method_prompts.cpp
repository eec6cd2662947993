// The prompts of the numerical methods.
#include "numeric/method_prompts.h"

#include "expr/evaluator.h"
#include "settings/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ximo {

bool readSubintervals(const std::string& text, std::int32_t& sub) {
    const auto first = text.find_first_not_of(' ');
    if (first != std::string::npos) {
        const auto last = text.find_last_not_of(' ');
        const std::string number = text.substr(first, last - first + 1);
        // Only a decimal number, with an optional sign; "inf", "nan" and hexadecimal are refused.
        if (number.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
        const char* begin = number.data();
        const char* end = number.data() + number.size();
        if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
        // Read wide, so that a number too small for a double reads as 0 and one too large as
        // infinite, as the C library's reading gives them.
        long double wide = 0;
        auto [stop, ec] = std::from_chars(begin, end, wide, std::chars_format::general);
        const double v = static_cast<double>(wide);
        if (ec != std::errc{} || stop != end || !std::isfinite(v)) return false;
        if (v != 0)
            sub = static_cast<std::int32_t>(std::clamp(std::nearbyint(v),
                                                       double(std::numeric_limits<std::int32_t>::min()),
                                                       double(std::numeric_limits<std::int32_t>::max())));
    }
    if (sub > maxSubintervals) sub = maxSubintervals;
    return true;
}

void askSubintervals(State& s, Prompts& prompts) {
    LineEntry e{"Number of Subintervals", "Enter the number of Subintervals", "", std::to_string(s.SUB)};
    if (prompts.editLine(e) != DialogResult::Cancel) readSubintervals(e.text, s.SUB);
    if (s.SUB > maxSubintervals) s.SUB = maxSubintervals;
}

bool askFirstApproximation(State& s, Evaluator& ev, Prompts& prompts) {
    s.NEWTCALLED = true;
    s.FIRSTNEWT = 0;
    LineEntry e{"Newton-Raphson Method", "Enter your first approximation", "", "", 393};
    if (prompts.editLine(e) == DialogResult::Cancel) return false;
    CONVERT(ev, e.text, s.FIRSTNEWT);
    s.NEWTSTART = true;
    return true;
}

} // namespace ximo
