// The out-of-line parts of the formula arithmetic: factorial and the positive-base power.
#include "expr/builtins.h"

#include <bit>

namespace ximo::ops {

double factorial(double v, bool& err) {
    // The negated range also sends NaN, which fails both comparisons, to the error exit.
    if (!(v >= 0 && v <= 200)) {
        err = true;
        return 0;
    }
    auto n = static_cast<std::int64_t>(std::nearbyint(v));
    if (n == 0) return 1;
    // Tests v, not n: 13.6 comes here with n = 14, and 14! = 87178291200 still converts to double
    // exactly.
    if (v < 14) {
        std::int64_t product = 1;
        for (std::int64_t i = 2; i <= n; ++i)
            product *= i;
        return static_cast<double>(product);
    }
    long double ln = static_cast<long double>(n);
    // Stirling's series cut after the 1/n² term, so this branch approximates n!.
    long double stirling = xmath::expExt(ln * (xmath::lnExt(ln) - 1)) * sqrtl(2 * piExtended * ln) *
                           (1 + 1 / (12 * ln) + 1 / (288 * ln * ln));
    return static_cast<double>(stirling);
}

double positiveIntPowerSlow(double b, int n, bool& err) {
    // Sets err when |n·ln b| exceeds 88.
    return positivePowerByLog(b, n, err);
}

} // namespace ximo::ops
