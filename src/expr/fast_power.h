// The integral power's fast route for the compiled program: the double-double chain of
// ops::positiveIntPower with the exponent fixed at compile time (the chain unrolls), and the
// bases for which the batch kernel built for FMA may form its exact products by FMA.
#pragma once

#include "expr/builtins.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace ximo::fastpower {

/// The largest double below t (t > 0): for a double v, v < t exactly when v <= it. The
/// tolerance tests are comparisons with a long double; this turns them into double ones.
constexpr double largestBelow(long double t) {
    const double d = static_cast<double>(t);
    return static_cast<long double>(d) < t ? d : std::bit_cast<double>(std::bit_cast<std::uint64_t>(d) - 1);
}
// |v| < 1e-9 (extended) exactly when |v| <= tinyBelow; v < -1e-9 exactly when v < -tinyBelow.
constexpr double tinyBelow = largestBelow(ops::tiny);

/// The bases whose fast power the kernels try, for 1 <= n <= ops::intPowerLimit: b in
/// (low, high) keeps b^k for every 1 <= k <= n inside (fastPowerLow, fastPowerHigh), so every
/// operand and product of the chain lies in [2^-128, 2^128] and ops::detail::twoProduct gives
/// the same bits fused or not. Other positive bases take the scalar route, which is what the
/// fast power stands for anyway.
///
/// high = fastPowerHigh^(1/n)·(1 - 1e-9): pow and the rounding of 1/n are off by a factor of
/// at most 1 + 1e-14 (ln fastPowerHigh < 89), which the n-th power (n <= 64) turns into at
/// most 1 + 1e-12, far less than the margin (1 - 1e-9)^n; so high^n < fastPowerHigh, and
/// likewise low^n > fastPowerLow.
struct BaseRange {
    double low;
    double high;
};

/// The range for n, an empty one for n < 1 (those exponents take no fast route).
inline BaseRange baseRange(int n) {
    constexpr int limit = static_cast<int>(ops::intPowerLimit);
    static const std::array<BaseRange, limit + 1> ranges = [] {
        std::array<BaseRange, limit + 1> r{};
        for (int k = 1; k <= limit; ++k) {
            const double root = 1.0 / k;
            r[static_cast<std::size_t>(k)] = {std::pow(ops::detail::fastPowerLow, root) * (1 + 1e-9),
                                              std::pow(ops::detail::fastPowerHigh, root) * (1 - 1e-9)};
        }
        return r;
    }();
    return n >= 1 && n <= limit ? ranges[static_cast<std::size_t>(n)] : BaseRange{0, 0};
}

/// ops::powerInt(b, N, err) for a fixed exponent 1 <= N <= intPowerLimit, one value, the
/// chain unrolled and the tolerance test in double.
template <int N> [[gnu::always_inline]] inline double powerInt(double b, bool& err) {
    static_assert(N >= 1 && N <= ops::intPowerLimit);
    using ops::detail::fastPowerHigh, ops::detail::fastPowerLow;
    if (std::fabs(b) <= tinyBelow) return 0;
    if (b < 0) return ops::negativePower(b, N);
    if (!(b > 0)) return b; // NaN
    if (!(b > fastPowerLow && b < fastPowerHigh)) return ops::positiveIntPowerSlow(b, N, err);
    double ph, pl;
    ops::detail::ddPower<false, N>(b, N, ph, pl);
    return ops::detail::fastPowerDecided(ph, pl) ? ph : ops::positiveIntPowerSlow(b, N, err);
}

} // namespace ximo::fastpower
