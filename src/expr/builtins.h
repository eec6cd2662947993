// The arithmetic of the formula language: operators and built-in functions with their
// domain guards. PARSE and compiled programs both call these, so they agree bit for bit.
#pragma once

#include "expr/xmath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace ximo {

/// The 20 built-in functions, in the order the tokenizer tries their names.
enum class Builtin : std::uint8_t {
    ABS,
    ATAN,
    TAN,
    COS,
    ACOS,
    EXP,
    INT,
    LN,
    LOG,
    ROUND,
    SIN,
    ASIN,
    SQRT,
    SQR,
    TRUNC,
    UN,
    FAC,
    HAR,
    NROOT,
    U
};

constexpr int builtinCount = 20;

/// Names as typed (upper case), indexed by Builtin.
constexpr const char* builtinNames[builtinCount] = {"ABS",   "ATAN", "TAN",   "COS", "ACOS",  "EXP",  "INT",
                                                    "LN",    "LOG",  "ROUND", "SIN", "ASIN",  "SQRT", "SQR",
                                                    "TRUNC", "UN",   "FAC",   "HAR", "NROOT", "U"};

namespace ops {

// Tolerance and range limits; comparisons against the tolerance are done in extended precision.
constexpr long double tiny = 1e-9L;
constexpr long double expLimit = 88.0L;
constexpr double piDouble = 3.141592653589793;
constexpr long double piExtended = 3.14159265358979323846264338327950288L;
constexpr long double ln10Extended = 2.30258509299404568401799145468436421L;

/// Repeated products of a negative base are formed literally up to this count; beyond it
/// the power is taken in closed form (see negativePower).
constexpr double literalProductLimit = 1024;

inline double divide(double l, double r, bool& err) {
    if (r == 0) {
        err = true;
        return 0;
    }
    return l / r;
}

/// b^n for a negative base and an integral exponent n: the product of |n| factors in
/// double (reciprocal for n < 0). Up to literalProductLimit factors the product is formed
/// one multiplication at a time, rounding after each factor. Beyond that a literal loop would
/// take too long, so the magnitude comes from the extended exp/ln route and the sign from
/// the parity of n: the result then equals the true power rounded, or overflows to an
/// infinity / underflows to zero where the product would. |b| = 1 gives exactly ±1.
inline double negativePower(double b, double n) {
    double count = std::fabs(n);
    if (count == 0) return 1;
    double p;
    if (count <= literalProductLimit) {
        p = b;
        for (int i = static_cast<int>(count); i > 1; --i)
            p *= b;
    } else {
        bool odd = std::fmod(count, 2.0) == 1.0;
        long double mag;
        if (b == -1)
            mag = 1;
        else
            mag = xmath::expExt(static_cast<long double>(count) * xmath::lnExt(-static_cast<long double>(b)));
        p = static_cast<double>(odd ? -mag : mag);
    }
    return n < 0 ? 1 / p : p;
}

/// The reference route for a positive base: e^(e·ln b) in extended, out of range beyond ±88.
inline double positivePowerByLog(double b, double e, bool& err) {
    long double w = static_cast<long double>(e) * xmath::lnExt(b);
    if (w < -expLimit || w > expLimit) {
        err = true;
        return 0;
    }
    return static_cast<double>(xmath::expExt(w));
}

/// Integral exponents up to this size take the multiplication route for a positive base.
constexpr double intPowerLimit = 64;

/// b^n for b > 0 and |n| <= intPowerLimit: the same double as positivePowerByLog, faster.
/// For n > 0 the power is formed in double-double (relative error about n·2^-104). The
/// exp/ln route's own error is below |w|·1.5·2^-63 + 3·2^-64 for w = n·ln b, given the x87
/// logarithm and 2^x steps within one unit in the last place. When the double-double power
/// lies farther than both errors together from every rounding boundary of double (and well
/// inside e^±88), both routes round to the same double, the correctly rounded b^n;
/// otherwise, and for n < 0, the exp/ln route decides.
double positiveIntPowerSlow(double b, int n, bool& err);

namespace detail {

/// a·b - c rounded once, lane by lane, for a vector D of whole 256-bit vectors: one
/// vfmsub231pd per 256 bits. Only for code built for a processor with FMA. (GCC does not
/// always turn a loop of __builtin_fma over the lanes into vector instructions, and its
/// intrinsics cannot be inlined into templates built without the FMA target. Clang checks
/// the operands of inline assembly against the target of the whole file, so it takes the
/// loop, which it vectorises itself. Without optimisation GCC does not inline before it
/// checks the operands' constraints, so an unoptimised build takes the loop too: fma rounds
/// once either way, so the results are the same.)
template <class D> [[gnu::always_inline]] inline D fusedMultiplySubtract(D a, D b, D c) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__clang__) && defined(__OPTIMIZE__)
    using Vector = double __attribute__((vector_size(32)));
    static_assert(sizeof(D) % sizeof(Vector) == 0);
    constexpr int parts = static_cast<int>(sizeof(D) / sizeof(Vector));
    Vector va[parts], vb[parts], vc[parts];
    std::memcpy(va, &a, sizeof a);
    std::memcpy(vb, &b, sizeof b);
    std::memcpy(vc, &c, sizeof c);
    for (int j = 0; j < parts; ++j)
        asm("vfmsub231pd %2, %1, %0" : "+x"(vc[j]) : "x"(va[j]), "x"(vb[j]));
    D r;
    std::memcpy(&r, vc, sizeof r);
    return r;
#else
    D r;
    for (int j = 0; j < static_cast<int>(sizeof(D) / sizeof(double)); ++j)
        r[j] = __builtin_fma(a[j], b[j], -c[j]);
    return r;
#endif
}

/// a·b = hi + lo exactly (Dekker's product; |a|, |b| well inside the double range). D is
/// double, or a vector of doubles for the batch kernels, which thus run the same steps lane
/// by lane.
///
/// Fused (only where the code is built for a processor with FMA): lo = fma(a, b, -hi), the
/// exact a·b - hi rounded once. For a, b > 0 with a, b and a·b in [2^-400, 2^400] this is
/// the same double as Dekker's lo. Dekker's product is exact when the splitting by 2^27 + 1
/// does not overflow (|a|, |b| < 2^996) and none of its partial products underflows: they
/// are multiples of ulp(a)·ulp(b) >= 2^-904; its lo is then the exact error a·b - hi, and +0
/// where that error is zero (with positive operands no partial sum is -0). With FMA,
/// a·b - hi is a multiple of ulp(a)·ulp(b) >= 2^-904 and at most half an ulp of hi, so it
/// has at most 53 significant bits and is no subnormal: fma returns it exactly, and +0
/// where it is zero (x - x is +0 when rounding to nearest).
template <bool Fused = false, class D> [[gnu::always_inline]] inline void twoProduct(D a, D b, D& hi, D& lo) {
    hi = a * b;
    if constexpr (Fused) {
        if constexpr (std::is_same_v<D, double>) {
            lo = __builtin_fma(a, b, -hi);
        } else {
            lo = fusedMultiplySubtract(a, b, hi);
        }
    } else {
        constexpr double splitter = 134217729.0; // 2^27 + 1
        D ca = splitter * a, cb = splitter * b;
        D ah = ca - (ca - a), al = a - ah;
        D bh = cb - (cb - b), bl = b - bh;
        lo = ((ah * bh - hi) + ah * bl + al * bh) + al * bl;
    }
}

/// (hi, lo) := (hi, lo)·(bh, bl) in double-double, relative error about 2^-104.
template <bool Fused = false, class D>
[[gnu::always_inline]] inline void ddMultiply(D& hi, D& lo, D bh, D bl) {
    D p, e;
    twoProduct<Fused>(hi, bh, p, e);
    e += hi * bl + lo * bh;
    hi = p + e;
    lo = e - (hi - p);
}

/// b^n (n >= 1) in double-double by squaring and multiplying: (ph, pl). N > 0 fixes n at
/// compile time, so that the chain unrolls.
template <bool Fused = false, unsigned N = 0, class D> inline void ddPower(D b, unsigned n, D& ph, D& pl) {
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

/// Bounds of positiveIntPower's fast route: well inside e^-88 .. e^88 (with a positive
/// exponent every partial power lies between b and b^n), so the exp/ln route would report
/// no error either.
constexpr double fastPowerLow = 6.0546018954011858845e-39 * (1 + 1e-12);
constexpr double fastPowerHigh = 1.6516362549940018555e38 * (1 - 1e-12);

/// The error allowance of the fast power for a result whose binary exponent is e: both
/// routes' bounds, each taken twice over (|w| = |ln b^n| <= (|e| + 1)·ln 2).
template <class D> inline D fastPowerAllowance(D absExponentPlusOne) {
    return absExponentPlusOne * 0x1.7p-62 + 0x1p-61;
}

} // namespace detail

namespace detail {

/// True when the double-double power (ph, pl) of a base within the fast route's bounds is
/// provably the double both routes give: ph is b^n rounded to double unless the exact power
/// lies within the error of either route of the midpoint between ph and a neighbour.
inline bool fastPowerDecided(double ph, double pl) {
    if (!(ph > fastPowerLow && ph < fastPowerHigh)) return false;
    std::uint64_t bits = std::bit_cast<std::uint64_t>(ph);
    if ((bits & 0xfffffffffffffULL) == 0) return false; // a power of two
    int exponent = static_cast<int>(bits >> 52) - 1023;
    double halfUlp = std::bit_cast<double>(static_cast<std::uint64_t>(exponent - 53 + 1023) << 52);
    double eps = fastPowerAllowance(static_cast<double>(std::abs(exponent) + 1));
    return std::fabs(pl) + ph * eps < halfUlp;
}

} // namespace detail

inline double positiveIntPower(double b, int n, bool& err) {
    using detail::fastPowerHigh, detail::fastPowerLow;
    if (n == 0 && b < HUGE_VAL) return 1; // e^(0·ln b) = e^0
    if (n < 0 || !(b > fastPowerLow && b < fastPowerHigh)) return positiveIntPowerSlow(b, n, err);
    double ph, pl;
    detail::ddPower(b, static_cast<unsigned>(n), ph, pl);
    return detail::fastPowerDecided(ph, pl) ? ph : positiveIntPowerSlow(b, n, err);
}

/// b^n for an integral exponent |n| <= intPowerLimit.
inline double powerInt(double b, int n, bool& err) {
    long double lb = b;
    if (-tiny < lb && lb < tiny) return 0;
    if (b > 0) return positiveIntPower(b, n, err);
    if (b < 0) return negativePower(b, n);
    return b; // NaN base: the NaN goes on
}

inline double power(double b, double e, bool& err) {
    if (std::fabs(e) <= intPowerLimit && e == std::nearbyint(e)) return powerInt(b, static_cast<int>(e), err);
    long double lb = b;
    if (-tiny < lb && lb < tiny) return 0;
    if (b > 0) return positivePowerByLog(b, e, err);
    if (b < 0) {
        if (!std::isfinite(e)) {
            err = true;
            return 0;
        }
        double n = std::nearbyint(e);
        if (std::fabs(static_cast<long double>(e) - n) > tiny) {
            err = true;
            return 0;
        }
        return negativePower(b, n);
    }
    return b; // NaN base: the NaN goes on
}

/// Whole-number functions, within their range only; adding 0 turns a negative zero into 0.
inline double roundWhole(double v, bool& err) {
    if (!(v >= -1e9 && v <= 1e9)) {
        err = true;
        return 0;
    }
    return std::nearbyint(v) + 0.0;
}

inline double truncWhole(double v, bool& err) {
    if (!(v >= -1e9 && v <= 1e9)) {
        err = true;
        return 0;
    }
    return std::trunc(v) + 0.0;
}

double factorial(double v, bool& err);

inline double arcSineLike(double v, bool& err, bool cosine) {
    long double lv = v;
    if (std::fabs(lv + 1) < tiny) return cosine ? piDouble : -piDouble / 2;
    if (std::fabs(lv - 1) < tiny) return cosine ? 0 : piDouble / 2;
    if (v <= -1 || v >= 1) {
        err = true;
        return 0;
    }
    double a = static_cast<double>(xmath::atanExt(v / std::sqrt(1 - v * v)));
    return cosine ? piDouble / 2 - a : a;
}

inline double nthRoot(double v, double r, bool& err) {
    if (r <= 0) {
        err = true;
        return 0;
    }
    bool odd = std::fabs(std::fmod(std::nearbyint(r), 2.0)) == 1.0;
    long double lr = r;
    if (odd) {
        if (v < 0)
            return static_cast<double>(-xmath::expExt(xmath::lnExt(-static_cast<long double>(v)) / lr));
        if (v == 0) return 0;
        if (v > 0) return static_cast<double>(xmath::expExt(xmath::lnExt(v) / lr));
        return v;
    }
    if (std::fabs(static_cast<long double>(v)) < tiny || v == 0) return 0;
    if (v > 0) return static_cast<double>(xmath::expExt(xmath::lnExt(v) / lr));
    if (v < 0) err = true;
    return v < 0 ? 0 : v;
}

/// The value of a built-in function of v; rootn is ROOTN (used by NROOT only).
inline double apply(Builtin f, double v, double rootn, bool& err) {
    switch (f) {
    case Builtin::ABS:
        return std::fabs(v);
    case Builtin::SIN:
        return static_cast<double>(xmath::sinExt(v));
    case Builtin::COS:
        return static_cast<double>(xmath::cosExt(v));
    case Builtin::TAN:
        return static_cast<double>(xmath::tanExt(v));
    case Builtin::ATAN:
        return static_cast<double>(xmath::atanExt(v));
    case Builtin::ASIN:
        return arcSineLike(v, err, false);
    case Builtin::ACOS:
        return arcSineLike(v, err, true);
    case Builtin::EXP:
        if (v > expLimit) {
            err = true;
            return 0;
        }
        if (v < -expLimit) return 0;
        return static_cast<double>(xmath::expExt(v));
    case Builtin::LN:
        if (v <= 0) {
            err = true;
            return 0;
        }
        return static_cast<double>(xmath::lnExt(v));
    case Builtin::LOG:
        if (v <= 0) {
            err = true;
            return 0;
        }
        return static_cast<double>(xmath::lnExt(v) / ln10Extended);
    case Builtin::SQRT:
        if (std::fabs(static_cast<long double>(v)) < tiny) return 0;
        if (v < -tiny) {
            err = true;
            return 0;
        }
        return std::sqrt(v);
    case Builtin::SQR:
        if (v < -1e18 || v > 1e18) {
            err = true;
            return 0;
        }
        return v * v;
    case Builtin::ROUND:
        return roundWhole(v, err);
    case Builtin::TRUNC:
        return truncWhole(v, err);
    case Builtin::INT:
        return v >= 0 ? std::trunc(v) : std::trunc(v) - 1;
    case Builtin::FAC:
        return factorial(v, err);
    case Builtin::U:
        if (v < -tiny) return 0;
        if (v >= 0) return 1;
        err = true;
        return 0;
    case Builtin::UN:
        return (v >= 0 && v <= 1) ? 1 : 0;
    case Builtin::HAR:
        if (v >= 0 && v < 0.5) return 1;
        if (v >= 0.5 && v <= 1) return -1;
        return 0;
    case Builtin::NROOT:
        return nthRoot(v, rootn, err);
    }
    return 0;
}

} // namespace ops
} // namespace ximo
