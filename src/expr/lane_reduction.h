// The reduced arguments of xmath::reduceQuarterTurns and xmath::reduceLn2 for a vector of
// lanes at once, in double arithmetic, bit for bit: the same integer k and the same long
// double r, handed out as its exact split rh + rl (rh = r rounded to double, rl = r - rh),
// which is what the proofs of ddmath.h take. A lane this file cannot prove is reported
// undecided, and the caller reduces it in long double itself. (The batch kernel built for
// AVX2 and FMA uses it; on the baseline processor it measured no faster than the long double
// reduction lane by lane.)
//
// The long double route (64-bit significand, every step rounded to nearest, ties to even):
//   quarter turns: k = round(v·twoOverPi), r = ((v - k·halfPi1) - k·halfPi2) - k·halfPi3
//   ln 2 steps:    k = round(w·log2e),     r = (w - k·ln2Hi) - k·ln2Lo
// Its products k·halfPi1, k·halfPi2 and k·ln2Hi are exact (the constants have 31, 32 and 40
// significant bits), and so are the first differences (shown below): the roundings that
// matter are those of a2 = a1 - k·halfPi2, of y = k·halfPi3 (k·ln2Lo) and of r = a2 - y.
// Here, for |v| < 1e9 (|k| < 2^30) and |w| <= 88 (|k| <= 127):
//
// k. P = v·twoOverPi in double (w·log2e), k = P rounded to an integer (adding and
//    subtracting 1.5·2^52; the integer is read off the bits of the sum). The long double
//    route rounds x = v·twoOverPi to 64 bits (moving it by at most 2^-34) and then to an
//    integer; that is k when |x - k| < 1/2 - 2^-33. x - k lies within 2^-32 of f = (2/pi)·H
//    (H from step a is within 2^-53 of v - k·(halfPi1 + halfPi2), which is within
//    2^30·2^-68.7 of v - k·pi/2; twoOverPi is within 2^-64 of 2/pi), and for exp of
//    f = log2e·a1 (log2e·k·(ln 2 - ln2Hi) < 2^-32.7). So |f| < 1/2 - 2^-28, f computed in
//    double, proves k; lanes with x within about 2^-28 of a half are undecided.
// a. a1 = v - k·halfPi1, exactly: with FMA one fused operation; without, halfPi1 is cut
//    into halfPi1a (21 bits down to 2^-21) and halfPi1b (9 bits), whose products by k are
//    exact; for k != 0 the kept lanes have v within a factor 2 of k·halfPi1a, so v -
//    k·halfPi1a is exact (Sterbenz). The exact v - k·halfPi1 is a multiple of 2^-53 (ulp(v)
//    >= 2^-53 as |v| >= 0.78, halfPi1 a multiple of 2^-30) below 0.86 (pi/4 + 2^30·(pi/2 -
//    halfPi1)), so it is a double and the last rounding leaves it alone. Likewise s = a1 -
//    k·halfPi2a (halfPi2a: the top 16 bits of halfPi2, a multiple of 2^-53) is a multiple of
//    2^-53 below 1: exact. With kb = k·halfPi2b (exact, below 2^-23), H = s - kb rounded and
//    L = (s - H) - kb: s - H is a multiple of 2^-65 below 2^-22, exact, and L = x2 - H (x2 =
//    a1 - k·halfPi2 exactly) is a multiple of 2^-65 below 2^-54, exact too. So x2 = H + L,
//    |L| <= ulp(H)/2. For exp, a1 = w - k·ln2Hi is a multiple of 2^-54 below 0.35 (|w| >=
//    0.34 when k != 0): two double operations give it exactly, and H = a1, L = 0.
// b. The lanes kept have |H| >= 2^-12 and the significand of H farther than 2^-20 (relative)
//    from a power of two, so everything within 2^-32 of H lies in H's binade, where the long
//    double spacing is q = ulp(H)·2^-11. H is a multiple of 2q, so rounding a value H + t to
//    a multiple of q is rounding t: (t + M) - M with M = 1.5·2^52·q (from H's exponent
//    bits), which for |t| <= 2^51·q lies where the doubles are spaced exactly q; a tie goes
//    to the even multiple of q, that is to the even 64-bit significand (H/q is even), as the
//    x87 does. a2 = H + B with B = (L + M) - M; |B| <= 2^-54.
// c. y = the long double of k·halfPi3 is not formed: P = k·hi (hi = halfPi3 rounded to
//    double) stands for it, within ulp(P)/2 + |k|·(halfPi3 - hi) + 2^-64·|y| < 2^-91 (|P| <
//    2^-38.7); for exp, within 2^-86.9 of the long double of k·ln2Lo (|P| < 2^-33.3).
// d. r = the long double of a2 - y = H + (B - y), |B - y| < 2^-33 (inside H's binade):
//    z = B - P rounded differs from B - y by less than e = 2^-90 (the rounding of z, below
//    2^-91, and step c; for exp z = -P exactly, e = 2^-86), and r = H + L' with L' = (z +
//    M) - M wherever no rounding midpoint of the q grid lies within e of z: checked as
//    q/2 - |z - L'| > 2e (z - L' is exact by Sterbenz; the factor 2 covers the rounding of
//    the test). rh + rl is then fastTwoSum(H, L').
// k = 0: every step is exact and r = v, so rh = v and rl = +0 directly (this takes tiny and
// subnormal v too). NaN, infinities and |v| beyond the range fail the range test.
#pragma once

#include "expr/builtins.h"
#include "expr/xmath.h"

#include <bit>
#include <cstdint>

namespace ximo::lanereduction {

/// Arguments of exp up to this size (|w| <= it) take the lane reduction; |k| <= 127.
constexpr double expLaneLimit = 88;

namespace detail {

/// The exponents of the highest and lowest set bits of a finite nonzero double.
constexpr int highestBit(double v) {
    return static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff) - 1023;
}
constexpr int lowestBit(double v) {
    const std::uint64_t significand = (std::bit_cast<std::uint64_t>(v) & 0xfffffffffffffULL) | (1ULL << 52);
    return highestBit(v) - 52 + std::countr_zero(significand);
}
/// Whether v has at most n significant bits, all multiples of 2^low.
constexpr bool fits(double v, int n, int low) {
    return highestBit(v) - lowestBit(v) < n && lowestBit(v) >= low;
}

// xmath's halfPi1 and halfPi2 are doubles; cut so that k (|k| < 2^30) times each piece is
// exact.
constexpr double halfPi1 = static_cast<double>(xmath::detail::halfPi1);
constexpr double halfPi1a = 0x1.921fbp+0, halfPi1b = 0x1.51p-22;
constexpr double halfPi2a = 0x1.0b46p-34, halfPi2b = 0x1.1a6p-54;
constexpr double halfPi3Hi = static_cast<double>(xmath::detail::halfPi3);
static_assert(halfPi1 == xmath::detail::halfPi1 && fits(halfPi1, 31, -30));
static_assert(static_cast<long double>(halfPi1a) + halfPi1b == xmath::detail::halfPi1);
static_assert(static_cast<long double>(halfPi2a) + halfPi2b == xmath::detail::halfPi2);
static_assert(fits(halfPi1a, 21, -21) && fits(halfPi1b, 23, -30));
static_assert(fits(halfPi2a, 16, -53) && fits(halfPi2b, 12, -65));
// xmath::detail::halfPi3 - halfPi3Hi is below 2^-122.8, which step c allows for.
static_assert(xmath::detail::halfPi3 - halfPi3Hi < 0x1.2p-123L &&
              halfPi3Hi - xmath::detail::halfPi3 < 0x1p-160L);
constexpr double ln2Hi = static_cast<double>(xmath::detail::ln2Hi);
constexpr double ln2LoHi = static_cast<double>(xmath::detail::ln2Lo);
static_assert(ln2Hi == xmath::detail::ln2Hi && fits(ln2Hi, 40, -40));
static_assert(xmath::detail::ln2Lo - ln2LoHi <= 0x1p-102L && ln2LoHi - xmath::detail::ln2Lo <= 0x1p-102L);

constexpr double twoOverPi = static_cast<double>(xmath::detail::twoOverPi);
constexpr double log2e = static_cast<double>(xmath::detail::log2e);
constexpr double roundMagic = 0x1.8p52;
constexpr double kMargin = 0.5 - 0x1p-28; // |f| below this proves k
constexpr std::uint64_t exponentBits = 0x7ff0000000000000ULL;
constexpr std::uint64_t magnitudeBits = 0x7fffffffffffffffULL;

template <class D, class Bits> [[gnu::always_inline]] inline D absolute(D v) {
    return std::bit_cast<D>(std::bit_cast<Bits>(v) & magnitudeBits);
}

/// k = the integer nearest p (|p| < 2^51) as a double, and as an integer in n.
template <class D, class Mask> [[gnu::always_inline]] inline D nearestInteger(D p, Mask& n) {
    const D t = p + roundMagic;
    n = std::bit_cast<Mask>(t) - std::bit_cast<std::int64_t>(roundMagic);
    return t - roundMagic;
}

/// Steps b and d: r = the long double of a2 - y, its split into rh + rl, and the lanes
/// where that is proven. x2 = h + l exactly (|l| <= ulp(h)/2); a2 is x2's long double when
/// RoundL, x2 itself otherwise (exp: l = 0); p stands for y within e.
template <bool RoundL, class D, class Bits>
[[gnu::always_inline]] inline auto finish(D h, D l, D p, double e, D& rh, D& rl) {
    const Bits hBits = std::bit_cast<Bits>(h);
    const Bits exponent = hBits & exponentBits;
    // M = 1.5·2^52·q = 1.5·2^(E-11) and q/2 = 2^(E-64) for H's exponent E.
    const D m = std::bit_cast<D>(exponent - (11ULL << 52) + 0x8000000000000ULL);
    const D halfQ = std::bit_cast<D>(exponent - (64ULL << 52));
    D b = l;
    if constexpr (RoundL) b = (l + m) - m;
    const D z = b - p;
    const D rounded = (z + m) - m;
    // The significand of H as a number in [1, 2). (Comparisons of doubles rather than of
    // 64-bit integers, which the baseline processor does not have for vectors.)
    const D significand = std::bit_cast<D>((hBits & 0xfffffffffffffULL) | 0x3ff0000000000000ULL);
    const auto ok = (absolute<D, Bits>(h) >= 0x1p-12) &
                    (absolute<D, Bits>(significand - 1.5) < 0.5 - 0x1p-20) &
                    (halfQ - absolute<D, Bits>(z - rounded) > 2 * e);
    rh = h + rounded;
    rl = rounded - (rh - h);
    return ok;
}

} // namespace detail

/// xmath::reduceQuarterTurns for each lane of v: the quadrant, and the reduced argument r
/// split exactly into rh + rl. True in the lanes where that is proven; the other lanes
/// (|v| >= quarterTurnLimit, NaN, the hard cases of the file comment) hold no meaning.
/// Fused: a build for a processor with FMA.
template <bool Fused, class D, class Bits, class Mask>
[[gnu::always_inline]] inline Mask reduceQuarterTurns(D v, Mask& quadrant, D& rh, D& rl) {
    using namespace detail;
    const D k = nearestInteger(v * twoOverPi, quadrant);
    D s; // a1 - k·halfPi2a, a1 = v - k·halfPi1
    if constexpr (Fused) {
        using ops::detail::fusedMultiplySubtract; // a·b - c rounded once
        const D minusA1 = fusedMultiplySubtract(k, D{} + halfPi1, v);
        s = fusedMultiplySubtract(k, D{} - halfPi2a, minusA1);
    } else {
        const D a1 = (v - k * halfPi1a) - k * halfPi1b;
        s = a1 - k * halfPi2a;
    }
    const D kb = k * halfPi2b;
    const D h = s - kb;
    const D l = (s - h) - kb;
    const Mask kKnown = absolute<D, Bits>(h * twoOverPi) < kMargin;
    const Mask ok = finish<true, D, Bits>(h, l, k * halfPi3Hi, 0x1p-90, rh, rl);
    const Mask whole = k == 0;
    rh = whole ? v : rh;
    rl = whole ? D{} : rl;
    return (absolute<D, Bits>(v) < static_cast<double>(xmath::quarterTurnLimit)) & kKnown & (whole | ok);
}

/// xmath::reduceLn2 for each lane of w with |w| <= expLaneLimit: the binary exponent, and
/// the reduced argument r split exactly into rh + rl. True in the lanes where that is
/// proven; the other lanes hold no meaning.
template <class D, class Bits, class Mask>
[[gnu::always_inline]] inline Mask reduceLn2(D w, Mask& binaryExponent, D& rh, D& rl) {
    using namespace detail;
    const D k = nearestInteger(w * log2e, binaryExponent);
    const D a1 = w - k * ln2Hi;
    const Mask kKnown = absolute<D, Bits>(a1 * log2e) < kMargin;
    const Mask ok = finish<false, D, Bits>(a1, D{}, k * ln2LoHi, 0x1p-86, rh, rl);
    const Mask whole = k == 0;
    rh = whole ? w : rh;
    rl = whole ? D{} : rl;
    return (absolute<D, Bits>(w) <= expLaneLimit) & kKnown & (whole | ok);
}

} // namespace ximo::lanereduction
