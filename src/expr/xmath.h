// Extended-precision (80-bit long double) elementary functions used by the formula language.
// They run on the x87 unit: an exact argument reduction of our own, then the x87
// instructions on the reduced argument, where they are accurate to about one unit in the
// last place of the 64-bit significand. Arguments outside the reduction's range (and
// infinities, NaNs) go to the C library's long double functions. PARSE and compiled
// programs both use these, so they always agree.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ximo::xmath {

namespace detail {

// pi/2 in three parts: the first two have 32 significant bits, so k times them is exact
// for |k| < 2^32.
constexpr long double halfPi1 = 0x1.921fb544p+0L;
constexpr long double halfPi2 = 0x1.0b4611a6p-34L;
constexpr long double halfPi3 = 2.0222662487959507323996846200947577e-21L;
constexpr long double twoOverPi = 0.63661977236758134307553505349005744814L;
// ln 2 in two parts, the first with 40 significant bits.
constexpr long double ln2Hi = 0x1.62e42fefa2p-1L;
constexpr long double ln2Lo = 7.3710025651677989018340401300013436e-13L;
constexpr long double log2e = 1.44269504088896340735992468100189213743L;
// Adding and subtracting 1.5 * 2^63 rounds a long double to an integer.
constexpr long double roundMagic = 0x1.8p63L;

/// v rounded to an integer (|v| < 2^62), as a long double and as an integer. The integer is
/// read from the significand of v + 1.5·2^63, whose last bit is worth 1: converting a long
/// double to an integer type the usual way switches the x87 control word twice, which is slow.
inline long double roundToInteger(long double v, std::int64_t& k) {
    long double t = v + roundMagic;
    std::uint64_t significand;
    std::memcpy(&significand, &t, sizeof significand);
    k = static_cast<std::int64_t>(significand - 0xC000000000000000ULL);
    return t - roundMagic;
}

#if defined(__x86_64__) || defined(__i386__)
inline void fsincos(long double r, long double& s, long double& c) {
    asm("fsincos" : "=t"(c), "=u"(s) : "0"(r));
}
inline long double f2xm1(long double t) {
    long double r;
    asm("f2xm1" : "=t"(r) : "0"(t));
    return r;
}
inline long double lnByFyl2x(long double v) {
    long double r;
    asm("fldln2\n\tfxch\n\tfyl2x" : "=t"(r) : "0"(v));
    return r;
}
inline long double lnByFyl2xp1(long double v) {
    long double r;
    asm("fldln2\n\tfxch\n\tfyl2xp1" : "=t"(r) : "0"(v));
    return r;
}
#else
inline void fsincos(long double r, long double& s, long double& c) {
    s = sinl(r);
    c = cosl(r);
}
inline long double f2xm1(long double t) {
    return expm1l(t * 0.69314718055994530941723212145817656807L);
}
inline long double lnByFyl2x(long double v) {
    return logl(v);
}
inline long double lnByFyl2xp1(long double v) {
    return log1pl(v);
}
#endif

/// 2^k as a long double, for |k| < 16383.
inline long double powerOfTwo(int k) {
    long double r = 1.0L;
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &r, sizeof r);
    auto exponent = static_cast<std::uint16_t>(16383 + k);
    std::memcpy(bytes + 8, &exponent, 2);
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

} // namespace detail

/// Arguments below this size take the reduction of reduceQuarterTurns.
constexpr long double quarterTurnLimit = 1e9L;

/// v = quadrant·pi/2 + r with |r| <= pi/4 (and a hair), for |v| < quarterTurnLimit: the
/// reduced argument of sinCosExt.
inline long double reduceQuarterTurns(long double v, std::int64_t& quadrant) {
    long double k = detail::roundToInteger(v * detail::twoOverPi, quadrant);
    return ((v - k * detail::halfPi1) - k * detail::halfPi2) - k * detail::halfPi3;
}

/// Sine and cosine of v together.
inline void sinCosExt(long double v, long double& s, long double& c) {
    if (!(std::fabs(v) < quarterTurnLimit)) {
        s = sinl(v);
        c = cosl(v);
        return;
    }
    std::int64_t quadrant;
    long double r = reduceQuarterTurns(v, quadrant);
    long double rs, rc;
    detail::fsincos(r, rs, rc);
    switch (quadrant & 3) {
    case 0:
        s = rs;
        c = rc;
        break;
    case 1:
        s = rc;
        c = -rs;
        break;
    case 2:
        s = -rs;
        c = -rc;
        break;
    default:
        s = -rc;
        c = rs;
        break;
    }
}

inline long double sinExt(long double v) {
    long double s, c;
    sinCosExt(v, s, c);
    return s;
}
inline long double cosExt(long double v) {
    long double s, c;
    sinCosExt(v, s, c);
    return c;
}
/// Sine divided by cosine, both extended.
inline long double tanExt(long double v) {
    long double s, c;
    sinCosExt(v, s, c);
    return s / c;
}
inline long double atanExt(long double v) {
    return atanl(v);
}

/// Arguments below this size take the reduction of reduceLn2.
constexpr long double expReductionLimit = 11000.0L;

/// w = binaryExponent·ln 2 + r with |r| <= ln 2 / 2 (and a hair), for |w| <
/// expReductionLimit: the reduced argument of expExt.
inline long double reduceLn2(long double w, std::int64_t& binaryExponent) {
    long double k = detail::roundToInteger(w * detail::log2e, binaryExponent);
    return (w - k * detail::ln2Hi) - k * detail::ln2Lo;
}

inline long double expExt(long double w) {
    if (!(std::fabs(w) < expReductionLimit)) return expl(w);
    std::int64_t binaryExponent;
    long double r = reduceLn2(w, binaryExponent);
    long double f = detail::f2xm1(r * detail::log2e);
    return (1.0L + f) * detail::powerOfTwo(static_cast<int>(binaryExponent));
}

inline long double lnExt(long double v) {
    if (!(v > 0 && v < HUGE_VALL)) return logl(v);
    long double m = v - 1.0L;
    if (std::fabs(m) < 0.29L) return detail::lnByFyl2xp1(m);
    return detail::lnByFyl2x(v);
}

} // namespace ximo::xmath
