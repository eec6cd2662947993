// The integral power's fast route for the compiled program: the double-double chain of
// ops::positiveIntPower for one value or across the lanes of a batch, with the exponent
// fixed at compile time (the chain unrolls) and, in the batch kernel built for it, the exact
// products formed by a fused multiply-add.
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

/// a·b = hi + lo exactly, for a, b > 0 with a, b and a·b in [2^-400, 2^400].
///
/// Fused (an FMA instruction in the kernel this is inlined into): lo = fma(a, b, -hi), the
/// exact a·b - hi rounded once. Otherwise Dekker's product, ops::detail::twoProduct.
///
/// Both give the same bits in that range. Dekker's product is exact when the splitting of
/// a and b by 2^27 + 1 does not overflow (|a|, |b| < 2^996) and none of its partial
/// products underflows (each is at least 2^-1022 when |a|, |b| >= 2^-400 ... its pieces
/// are multiples of ulp(a)·ulp(b) >= 2^-905 and have at most 53 bits); its lo is then the
/// exact error a·b - hi, and +0 where that error is zero (with positive operands no partial
/// sum is -0). For the fused form, a·b - hi is a multiple of ulp(a)·ulp(b) >= 2^-905, at
/// most half an ulp of hi, so it has at most 53 significant bits and no underflow: it is
/// representable, fma returns it exactly, and +0 where it is zero (x - x is +0 when
/// rounding to nearest). Hence lo is the same double either way.
template <bool Fused, class D> [[gnu::always_inline]] inline void exactProduct(D a, D b, D& hi, D& lo) {
    if constexpr (Fused) {
        hi = a * b;
        D r;
        for (int j = 0; j < static_cast<int>(sizeof(D) / sizeof(double)); ++j)
            r[j] = __builtin_fma(a[j], b[j], -hi[j]);
        lo = r;
    } else {
        ops::detail::twoProduct(a, b, hi, lo);
    }
}

/// ops::detail::ddMultiply with the exact product above: the same operations otherwise.
template <bool Fused, class D> [[gnu::always_inline]] inline void ddMultiply(D& hi, D& lo, D bh, D bl) {
    D p, e;
    exactProduct<Fused>(hi, bh, p, e);
    e += hi * bl + lo * bh;
    hi = p + e;
    lo = e - (hi - p);
}

/// ops::detail::ddPower(b, n) step for step: N > 0 fixes the exponent at compile time (the
/// chain unrolls), N == 0 takes it from n.
template <bool Fused, unsigned N, class D>
[[gnu::always_inline]] inline void ddPower(D b, unsigned n, D& ph, D& pl) {
    if constexpr (N != 0) n = N;
    D bh = b, bl{};
    ph = b;
    pl = bl;
    bool first = true;
    for (;;) {
        if (n & 1u) {
            if (first) {
                ph = bh;
                pl = bl;
                first = false;
            } else {
                ddMultiply<Fused>(ph, pl, bh, bl);
            }
        }
        n >>= 1;
        if (n == 0) break;
        ddMultiply<Fused>(bh, bl, bh, bl);
    }
}

/// The bases whose fast power the kernels try, for 1 <= n <= ops::intPowerLimit: b in
/// (low, high) keeps b^k for every 1 <= k <= n inside (fastPowerLow, fastPowerHigh), so every
/// operand and product of the chain lies in [2^-128, 2^128] and exactProduct gives the same
/// bits fused or not. Other positive bases take the scalar route, which is what the fast
/// power stands for anyway.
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
    ddPower<false, N>(b, N, ph, pl);
    return ops::detail::fastPowerDecided(ph, pl) ? ph : ops::positiveIntPowerSlow(b, N, err);
}

} // namespace ximo::fastpower
