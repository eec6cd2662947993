// Fast sine, cosine, tangent, exponential and logarithm for the batch kernels, with a test
// that tells when their double is provably the one the x87 route of xmath.h rounds to.
//
// The x87 route (xmath.h) reduces the argument exactly in long double and then runs fsincos,
// f2xm1 or fyl2x(p1); the formula language rounds that long double to double. Here the
// same reduced argument r (the long double of reduceQuarterTurns / reduceLn2, split exactly
// into two doubles rh + rl) goes through Taylor polynomials, their leading terms evaluated
// in double-double, so the result y = h + l is the exact function of r to a relative error
// below the x87's.
// Let E87 bound the x87 route's relative error and Edd ours. When h + l lies farther than
// (E87 + Edd)·|y| from both rounding midpoints around h, the exact function, the x87 result
// and h + l all lie strictly between those midpoints, so the x87 long double rounds to h;
// otherwise (decided() false) the lane takes the x87 route itself. Neither bound has to be
// tight, only true: a larger bound sends more lanes to the x87.
//
// The bounds (relative to the result, u63 = 2^-63, one unit in the last place of a long
// double result at most):
//
// x87. The instructions fsin/fcos/fsincos (|r| <= pi/4, inside their own reduction-free
// range), f2xm1 (|t| <= 1/2) and fyl2x/fyl2xp1 are documented to be within one ulp of the
// long double result (processor manuals, accuracy of the transcendental instructions). We
// allow four: 4·u63 = 2^-61 per instruction. (Measured here on 4·10^6 random arguments
// each against a 113-bit reference: at most 0.52 u63 for sine, 0.38 cosine, 0.55 for
// 1 + f2xm1, 0.69 fyl2x, 0.73 fyl2xp1, including the rounded ln 2 of the log steps.)
// - sine, cosine: the instruction alone, 2^-61.
// - tangent: s/c rounded to long double: 2·2^-61 + 2^-64 < 0x1.2p-60.
// - exp: t = r·log2e rounded (log2e rounded too): |dt| <= 2^-63.6·|t|, |t| <= 1/2, moves
//   2^t by ln2·|t|·2^-63.6 < 2^-65.1; f2xm1 within 4 ulps of f (|f| < 1/2, ulp <= 2^-65),
//   i.e. 2^-63 absolute, 2^-62.5 relative to 1 + f >= 0.7; 1 + f rounded: 2^-64. Sum
//   below 2^-61.9; the scaling by 2^k is exact.
// - ln: the instruction (2^-61) times the rounded ln 2 it loads (2^-64.5): below 0x1.17p-61.
// - power b^e = e^w, w = e·ln b: the x87's w is e times its ln b, rounded to long double,
//   within |w|·(0x1.17p-61 + 2^-64) of the exact one, which moves e^w by that much relative
//   (the guard |w| <= 88 is then decided alike by both when our |w| < 87.9). Its exp of
//   that w: the reduction (w - k·ln2Hi) - k·ln2Lo rounds twice below 2^-65.4 of r, then
//   the exp bound above: below 2^-61.7 together.
//
// Double-double (x = |r|; each Horner step in double-double adds about 2^-100, and the
// coefficients are double-doubles for the steps that carry weight):
// - sine: sin r = r·(1 - z/3! + ... + z^9/19!), z = r^2 <= 0.617 (|r| <= 0.7854): the
//   first term left out is below x·z^10/21! < 2^-72·x; the tail from z^3/7! on is summed in
//   double, its own error below x·z^3·3·2^-53/7! < 2^-65.8·x; sin r >= 0.89·x. Below 2^-65.
// - cosine: 1 - z/2! + ... + z^10/20!: left out z^11/22! < 2^-77; double tail from z^4/8!
//   on, error below z^4·3·2^-53/8! < 2^-69.5; cos r >= 0.707. Below 2^-68.
// - tangent: the quotient of the two in double-double: below 2^-63.9.
// - exp: e^r = 1 + r + ... + r^17/17! (x <= 0.3467): left out below 2·x^18/18! < 2^-79;
//   double tail from r^5/5! on, error below x^5·3·2^-53/5! < 2^-66; e^r >= 0.7. Below
//   2^-65.
// - ln v = e·ln 2 + 2·atanh(s), v = 2^e·m, m in [sqrt(1/2), sqrt 2), s = (m-1)/(m+1),
//   w = s^2 <= 0.0295: 2·s·(1 + w/3 + ... + w^13/27) leaves out less than 2^-75 relative,
//   the double tail from w^2/5 on less than w^2·3·2^-53/5 < 2^-63.9; |ln v| >= |ln m|, so
//   the sum with e·ln 2 (a double-double, error about e·2^-106) keeps the relative bound.
//   Below 2^-63.5.
// - power: our ln b (2^-63.5) makes w wrong by |w|·2^-63.5; our reduction of w to r about
//   2^-100; then exp, 2^-65.
//
// The allowances below add both and round up. The test itself (decided) is done in double
// on |l| + eps·|h|; its roundings move the compared quantities by about 2^-105 of |h|,
// which the rounding up of the allowances covers too.
#pragma once

#include "expr/builtins.h"

#include <bit>
#include <cstdint>

namespace ximo::ddmath {

// Relative error allowances of the check, x87 bound plus double-double bound, rounded up.
constexpr double sinCosAllowance = 0x1.12p-61;
constexpr double tanAllowance = 0x1.24p-60;
constexpr double expAllowance = 0x1.1p-61;
constexpr double lnAllowance = 0x1.48p-61;
// Power e^(e·ln b): powerAllowancePerW·|w| + powerAllowance for w = e·ln b.
constexpr double powerAllowancePerW = 0x1.7p-61;
constexpr double powerAllowance = 0x1p-61;

namespace detail {

/// a + b = s + e exactly.
template <class D> [[gnu::always_inline]] inline void twoSum(D a, D b, D& s, D& e) {
    s = a + b;
    const D bb = s - a;
    e = (a - (s - bb)) + (b - bb);
}

/// a + b = s + e exactly, for |a| >= |b| (or a = 0).
template <class D> [[gnu::always_inline]] inline void fastTwoSum(D a, D b, D& s, D& e) {
    s = a + b;
    e = b - (s - a);
}

} // namespace detail

/// The exact product a·b = hi + lo (|a|, |b| well inside the double range) by Dekker's
/// splitting, for any processor. Every function below takes the product as a parameter P
/// (a class with a static product(a, b, hi, lo)), so a build with fused multiply-add can
/// put in its two-instruction form; both give the same hi and lo, being exact.
struct SplitProduct {
    template <class D> [[gnu::always_inline]] static void product(D a, D b, D& hi, D& lo) {
        ops::detail::twoProduct(a, b, hi, lo);
    }
};

namespace detail {

/// (h, l) := (ch, cl) + (zh, zl)·(h, l), one Horner step in double-double.
template <class P, class D>
[[gnu::always_inline]] inline void hornerStep(D& h, D& l, D zh, D zl, double ch, double cl) {
    D ph, pl;
    P::product(zh, h, ph, pl);
    pl += zh * l + zl * h;
    D sh, se;
    twoSum(ph, D{} + ch, sh, se);
    se += pl + cl;
    fastTwoSum(sh, se, h, l);
}

/// (h, l) := (h, l)·(bh, bl).
template <class P, class D> [[gnu::always_inline]] inline void multiply(D& h, D& l, D bh, D bl) {
    D ph, pl;
    P::product(h, bh, ph, pl);
    pl += h * bl + l * bh;
    fastTwoSum(ph, pl, h, l);
}

/// (h, l) := (h, l) / (bh, bl).
template <class P, class D> [[gnu::always_inline]] inline void divide(D& h, D& l, D bh, D bl) {
    const D q = h / bh;
    D p, pe;
    P::product(q, bh, p, pe);
    const D rest = (((h - p) - pe) + l) - q * bl;
    fastTwoSum(q, rest / bh, h, l);
}

/// The double-double coefficients 1/n!.
struct Coefficient {
    double hi, lo;
};
constexpr Coefficient inverseFactorial[] = {
    {0x1p+0, 0},
    {0x1p+0, 0},
    {0x1p-1, 0},
    {0x1.5555555555555p-3, 0x1.5555555555555p-57},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {0x1.6c16c16c16c17p-10, -0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-13, 0x1.a01a01a01a01ap-73},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6cp-73},
    {0x1.27e4fb7789f5cp-22, 0x1.cbbc05b4fa99ap-76},
    {0x1.ae64567f544e4p-26, -0x1.c062e06d1f209p-80},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {0x1.93974a8c07c9dp-37, 0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-41, 0x1.1d8656b0ee8cbp-97},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {0x1.6827863b97d97p-53, 0x1.eec01221a8b0bp-107},
    {0x1.2f49b46814157p-57, 0x1.2650f61dbdcb4p-112},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
};

/// The double-double coefficients 1/n for odd n = 1, 3, ..., 27 (index (n-1)/2).
constexpr Coefficient inverseOdd[] = {
    {0x1p+0, 0},
    {0x1.5555555555555p-2, 0x1.5555555555555p-56},
    {0x1.999999999999ap-3, -0x1.999999999999ap-57},
    {0x1.2492492492492p-3, 0x1.2492492492492p-57},
    {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},
    {0x1.745d1745d1746p-4, -0x1.745d1745d1746p-59},
    {0x1.3b13b13b13b14p-4, -0x1.3b13b13b13b14p-58},
    {0x1.1111111111111p-4, 0x1.1111111111111p-60},
    {0x1.e1e1e1e1e1e1ep-5, 0x1.e1e1e1e1e1e1ep-61},
    {0x1.af286bca1af28p-5, 0x1.af286bca1af28p-59},
    {0x1.8618618618618p-5, 0x1.8618618618618p-59},
    {0x1.642c8590b2164p-5, 0x1.642c8590b2164p-60},
    {0x1.47ae147ae147bp-5, -0x1.eb851eb851eb8p-61},
    {0x1.2f684bda12f68p-5, 0x1.2f684bda12f68p-59},
};

constexpr double ln2Hi = 0x1.62e42fefa39efp-1, ln2Lo = 0x1.abc9e3b39803fp-56;

/// Sign of a coefficient of an alternating series: (-1)^j.
constexpr double alternate(int j) {
    return j % 2 == 0 ? 1.0 : -1.0;
}

} // namespace detail

/// sin r and cos r in double-double, r = rh + rl (|r| <= pi/4 and a hair, |rl| <=
/// ulp(rh)/2).
template <class P, class D>
[[gnu::always_inline]] inline void sinCos(D rh, D rl, D& sh, D& sl, D& ch, D& cl) {
    using detail::alternate, detail::hornerStep, detail::inverseFactorial;
    D zh, zl;
    P::product(rh, rh, zh, zl);
    zl += 2 * rh * rl;
    // Sine: r·sum over j of (-1)^j z^j/(2j+1)!, j = 0..9; from j = 3 on in double.
    D t = D{} + alternate(9) * inverseFactorial[19].hi;
    for (int j = 8; j >= 3; --j)
        t = t * zh + alternate(j) * inverseFactorial[2 * j + 1].hi;
    D h = t, l = D{};
    for (int j = 2; j >= 0; --j)
        hornerStep<P>(h, l, zh, zl, alternate(j) * inverseFactorial[2 * j + 1].hi,
                      alternate(j) * inverseFactorial[2 * j + 1].lo);
    detail::multiply<P>(h, l, rh, rl);
    sh = h;
    sl = l;
    // Cosine: sum over j of (-1)^j z^j/(2j)!, j = 0..10; from j = 4 on in double.
    t = D{} + alternate(10) * inverseFactorial[20].hi;
    for (int j = 9; j >= 4; --j)
        t = t * zh + alternate(j) * inverseFactorial[2 * j].hi;
    h = t;
    l = D{};
    for (int j = 3; j >= 0; --j)
        hornerStep<P>(h, l, zh, zl, alternate(j) * inverseFactorial[2 * j].hi,
                      alternate(j) * inverseFactorial[2 * j].lo);
    ch = h;
    cl = l;
}

/// From sin r and cos r to sin and cos of k·pi/2 + r: sin r, cos r, -sin r, -cos r for
/// k mod 4 = 0..3, and the cosine a quarter turn behind. K is an integer or a vector of
/// them beside D.
template <class D, class K> [[gnu::always_inline]] inline void quadrant(K k, D& sh, D& sl, D& ch, D& cl) {
    const auto swap = (k & 1) != 0, negateSine = (k & 2) != 0, negateCosine = ((k + 1) & 2) != 0;
    const D s = swap ? ch : sh, sLow = swap ? cl : sl;
    const D c = swap ? sh : ch, cLow = swap ? sl : cl;
    sh = negateSine ? -s : s;
    sl = negateSine ? -sLow : sLow;
    ch = negateCosine ? -c : c;
    cl = negateCosine ? -cLow : cLow;
}

/// e^r in double-double, r = rh + rl (|r| <= ln2/2 and a hair, |rl| <= ulp(rh)/2).
template <class P, class D> [[gnu::always_inline]] inline void exp(D rh, D rl, D& h, D& l) {
    using detail::hornerStep, detail::inverseFactorial;
    D t = D{} + inverseFactorial[17].hi;
    for (int n = 16; n >= 5; --n)
        t = t * rh + inverseFactorial[n].hi;
    h = t;
    l = D{};
    for (int n = 4; n >= 0; --n)
        hornerStep<P>(h, l, rh, rl, inverseFactorial[n].hi, inverseFactorial[n].lo);
}

/// e^w in double-double for w = wh + wl, |w| <= 88, with a reduction of our own: w = k·ln 2
/// + r in double-double (k·ln2Hi exact, the rest about 2^-100 of r), then exp(r) times 2^k.
/// Bits as for ln.
template <class P, class D, class Bits> [[gnu::always_inline]] inline void expWide(D wh, D wl, D& h, D& l) {
    const D k = (wh * 1.4426950408889634 + 0x1.8p52) - 0x1.8p52;
    D ph, pl;
    P::product(k, D{} + detail::ln2Hi, ph, pl);
    D rh, re;
    detail::twoSum(wh, -ph, rh, re);
    re += (wl - pl) - k * detail::ln2Lo;
    D rl;
    detail::fastTwoSum(rh, re, rh, rl);
    exp<P>(rh, rl, h, l);
    // 2^k, exactly: k + 1023 sits in the low bits of k + 2^52 + 1023.
    const D scale = std::bit_cast<D>(std::bit_cast<Bits>(k + (0x1p52 + 1023)) << 52);
    h *= scale;
    l *= scale;
}

/// ln v in double-double, for a positive normal finite double v. Bits is the unsigned
/// integer type (or vector) of D's size.
template <class P, class D, class Bits> [[gnu::always_inline]] inline void ln(D v, D& h, D& l) {
    using detail::hornerStep, detail::inverseOdd;
    // v = 2^e·m with m in [sqrt(1/2), sqrt 2), by integer steps only: adding 1 - sqrt(1/2)
    // to the bits carries into the exponent exactly when the significand reaches sqrt 2.
    constexpr std::uint64_t halfRoot = 0x3fe6a09e667f3bcdULL; // the bits of sqrt(1/2)
    const Bits shifted = std::bit_cast<Bits>(v) + (0x3ff0000000000000ULL - halfRoot);
    const D m = std::bit_cast<D>((shifted & 0xfffffffffffffULL) + halfRoot);
    // e + 1023 is the biased exponent of shifted, a small whole number: to double exactly
    // through the significand of 2^52.
    const D e = std::bit_cast<D>((shifted >> 52) | 0x4330000000000000ULL) - (0x1p52 + 1023);
    // s = (m - 1)/(m + 1) in double-double; m - 1 is exact.
    D dh, dl;
    detail::twoSum(m, D{} + 1, dh, dl);
    D sh = m - 1, sl{};
    detail::divide<P>(sh, sl, dh, dl);
    D wh = sh, wl = sl;
    detail::multiply<P>(wh, wl, sh, sl);
    // 2·s·sum over j of w^j/(2j+1), j = 0..13; from j = 2 on in double.
    D t = D{} + inverseOdd[13].hi;
    for (int j = 12; j >= 2; --j)
        t = t * wh + inverseOdd[j].hi;
    h = t;
    l = D{};
    for (int j = 1; j >= 0; --j)
        hornerStep<P>(h, l, wh, wl, inverseOdd[j].hi, inverseOdd[j].lo);
    detail::multiply<P>(h, l, sh, sl);
    h *= 2;
    l *= 2;
    // + e·ln 2.
    D eh, el;
    P::product(e, D{} + detail::ln2Hi, eh, el);
    el += e * detail::ln2Lo;
    D s, se;
    detail::twoSum(eh, h, s, se);
    se += el + l;
    detail::fastTwoSum(s, se, h, l);
}

/// True where h is provably the double the x87 route gives for a result whose double-double
/// approximation is h + l (|l| <= ulp(h)/2) and whose two routes together are within
/// eps·|result|: h + l lies farther than that from both rounding midpoints around h. Zero,
/// subnormal (and nearly so), infinite and NaN h are never decided.
template <class D, class Bits, class Eps> [[gnu::always_inline]] inline auto decided(D h, D l, Eps eps) {
    const Bits bits = std::bit_cast<Bits>(h) & 0x7fffffffffffffffULL;
    const Bits exponentBits = bits & 0x7ff0000000000000ULL;
    // Half a unit in the last place of h; a quarter when h is a power of two and l points
    // into the narrower binade below.
    const D halfUlp = std::bit_cast<D>(exponentBits - (53ULL << 52));
    const D absH = std::bit_cast<D>(bits);
    const D absL = std::bit_cast<D>(std::bit_cast<Bits>(l) & 0x7fffffffffffffffULL);
    const auto narrow = (bits == exponentBits) & (h * l < 0);
    const D gap = narrow ? halfUlp * 0.5 : halfUlp;
    return (absH > 0x1p-960) & (absH < 0x1p1000) & (absL + absH * eps < gap);
}

} // namespace ximo::ddmath
