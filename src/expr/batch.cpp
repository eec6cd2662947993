// Running a compiled formula over many values of its variable: the program runs
// instruction by instruction over a block of lanes (a column of values per register), so
// the dispatch is paid once per block and the arithmetic runs four lanes to a vector.
// The kernel is built twice, for AVX2 and for the baseline processor, and chosen at run
// time. Sine, cosine, tangent, exp, ln and the powers built on exp and ln run in
// double-double (ddmath.h), on the x87 route's own reduced argument where it has one, and
// keep a result only where it is provably the x87 route's double. Lanes that meet a hard
// case (another transcendental function, a result too near a rounding midpoint, a power
// the fast route cannot decide) take the scalar route of builtins.h, so every lane gets
// exactly the double and the MATHERROR that Evaluator::run gives.
#include "expr/ddmath.h"
#include "expr/lane_reduction.h"
#include "expr/program.h"

#include "expr/fast_power.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace ximo {

namespace {

using Lanes = double __attribute__((vector_size(32)));
using Mask = std::int64_t __attribute__((vector_size(32)));
using Bits = std::uint64_t __attribute__((vector_size(32)));
constexpr std::size_t width = 4; // lanes per vector
constexpr std::size_t block = Program::blockSize;
static_assert(block % width == 0);

using fastpower::tinyBelow;

/// A vector (Lanes, Mask, Wide) from the elements at p, and back, by memcpy: no alignment
/// or type assumed.
template <class V = Lanes, class T> [[gnu::always_inline]] inline V load(const T* p) {
    static_assert(sizeof(V) % sizeof(T) == 0);
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V, class T> [[gnu::always_inline]] inline void store(T* p, V v) {
    static_assert(sizeof(V) % sizeof(T) == 0);
    std::memcpy(p, &v, sizeof v);
}
[[gnu::always_inline]] inline Lanes splat(double k) {
    return Lanes{k, k, k, k};
}
[[gnu::always_inline]] inline Lanes absLanes(Lanes v) {
    return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(v) & 0x7fffffffffffffffULL);
}
[[gnu::always_inline]] inline Lanes select(Mask m, Lanes yes, Lanes no) {
    return m ? yes : no;
}

/// Bit j set where lane j of m (0 or all ones) is set: one vmovmskpd where Avx (code
/// built for AVX; the intrinsic cannot be inlined into templates built without it, and
/// clang, which checks inline assembly against the whole file's target, finds the
/// instruction itself).
template <bool Avx> [[gnu::always_inline]] inline unsigned laneBits(Mask m) {
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__clang__)
    if constexpr (Avx) {
        unsigned bits;
        asm("vmovmskpd %1, %0" : "=r"(bits) : "x"(m));
        return bits;
    }
#endif
    return static_cast<unsigned>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
}
template <bool Avx> [[gnu::always_inline]] inline bool allLanes(Mask m) {
    return laneBits<Avx>(m) == 15;
}

/// Registers and error flags of one block.
struct Block {
    double* regs;        // register r is the column regs[r * block ...]
    std::int64_t* err;   // per lane: all ones once MATHERROR is set
    std::size_t lanes;   // lanes in use
    std::size_t vectors; // lanes in use, rounded up to whole vectors
    double rootn;
    double* col(int r) const { return regs + static_cast<std::size_t>(r) * block; }
};

// The double-double steps of ln and the power are long chains of dependent operations; they
// run on four vectors side by side (GCC splits a wide vector into registers and
// interleaves the four chains). Comparisons and selections, which GCC would take apart
// lane by lane on a wide vector, stay on Lanes. (Sine, cosine and exp gain nothing from
// this, measured: their lanes wait on the x87 reduction anyway.)
using Wide = double __attribute__((vector_size(128)));
using WideBits = std::uint64_t __attribute__((vector_size(128)));
constexpr std::size_t wideWidth = 16; // lanes per wide vector
static_assert(block % wideWidth == 0);

/// Exact products by fused multiply-add, for the AVX2 build (which requires FMA).
struct FusedProduct {
    template <class D> [[gnu::always_inline]] static void product(D a, D b, D& hi, D& lo) {
        ops::detail::twoProduct<true>(a, b, hi, lo);
    }
};

/// The argument copied (an operation may write its own operand's register) and the
/// reduced arguments of the x87 route as double pairs rh + rl (exact), with the quadrant or
/// binary exponent n; lanes outside the reduction's range get NaN, which the fast route
/// never decides.
struct Reduced {
    alignas(32) double arg[block];
    alignas(32) double rh[block];
    alignas(32) double rl[block];
    alignas(32) std::int64_t n[block];
    alignas(32) std::int64_t slow[block];
    bool anySlow = false;

    /// R::lanes reduces a vector of lanes in double arithmetic (lane_reduction.h) and tells
    /// the lanes it has proven; R::one reduces one lane in long double, or returns false
    /// outside the range. The lanes the vector reduction leaves undecided, and all lanes
    /// where R::vectorized is false, take R::one. (Static
    /// functions forced inline rather than lambdas: a lambda is built for the baseline
    /// processor and would take its vectors in the baseline's way from an AVX2 caller.)
    template <class R> [[gnu::always_inline]] void fill(const Block& bl, const double* a) {
        Mask anyUndecided{};
        for (std::size_t i = 0; i < bl.vectors; i += width) {
            const Lanes v = load(a + i);
            store(arg + i, v);
            Mask undecided = ~Mask{};
            if constexpr (R::vectorized) {
                Mask k;
                Lanes h, l;
                undecided = ~R::lanes(v, k, h, l);
                store(rh + i, h);
                store(rl + i, l);
                store(n + i, k);
            }
            store(slow + i, undecided); // until decide() takes the field over
            anyUndecided |= undecided;
        }
        const bool any = anyUndecided[0] | anyUndecided[1] | anyUndecided[2] | anyUndecided[3];
        if (any) {
            for (std::size_t i = 0; i < bl.lanes; ++i) {
                if (!slow[i]) continue;
                std::int64_t k = 0;
                long double r = 0;
                if (R::one(a[i], r, k)) {
                    rh[i] = static_cast<double>(r);
                    rl[i] = static_cast<double>(r - rh[i]);
                } else {
                    rh[i] = rl[i] = std::numeric_limits<double>::quiet_NaN();
                }
                n[i] = k;
            }
        }
        for (std::size_t i = bl.lanes; i < bl.vectors; ++i) {
            rh[i] = rl[i] = std::numeric_limits<double>::quiet_NaN();
            n[i] = 0;
        }
    }
    /// The argument alone, for a route without a reduction.
    [[gnu::always_inline]] void copy(const Block& bl, const double* a) { std::copy_n(a, bl.vectors, arg); }
    [[gnu::always_inline]] void decide(std::size_t i, Mask ok) {
        store(slow + i, ~ok);
        for (std::size_t j = 0; j < width; ++j)
            anySlow |= ok[j] == 0;
    }
    /// The x87 route for the lanes the fast route did not decide.
    template <class Slow> [[gnu::always_inline]] void finish(const Block& bl, Slow slowRoute) const {
        if (!anySlow) return;
        for (std::size_t i = 0; i < bl.lanes; ++i)
            if (slow[i]) slowRoute(i, arg[i]);
    }
};

/// Whether Reduced::fill reduces in vectors (lane_reduction.h): in the AVX2 build (exact
/// products P fused). The baseline build keeps the long double reduction lane by lane,
/// measured as fast there: its vectors hold two lanes, and GCC takes comparisons and
/// selections of four lanes apart lane by lane.
template <class P> constexpr bool vectorReduction = std::is_same_v<P, FusedProduct>;

/// The reductions of Reduced::fill: sine and cosine's, for |v| < quarterTurnLimit.
template <class P> struct QuarterTurns {
    static constexpr bool vectorized = vectorReduction<P>;
    [[gnu::always_inline]] static Mask lanes(Lanes v, Mask& k, Lanes& h, Lanes& l) {
        return lanereduction::reduceQuarterTurns<true, Lanes, Bits>(v, k, h, l);
    }
    [[gnu::always_inline]] static bool one(double v, long double& r, std::int64_t& k) {
        if (!(std::fabs(v) < xmath::quarterTurnLimit)) return false;
        r = xmath::reduceQuarterTurns(v, k);
        return true;
    }
};
/// Exp's, for |v| <= 88 (the fast route's range).
template <class P> struct Ln2Steps {
    static constexpr bool vectorized = vectorReduction<P>;
    [[gnu::always_inline]] static Mask lanes(Lanes v, Mask& k, Lanes& h, Lanes& l) {
        static_assert(lanereduction::expLaneLimit == static_cast<double>(ops::expLimit));
        return lanereduction::reduceLn2<Lanes, Bits>(v, k, h, l);
    }
    [[gnu::always_inline]] static bool one(double v, long double& r, std::int64_t& k) {
        if (!(std::fabs(v) <= static_cast<double>(ops::expLimit))) return false;
        r = xmath::reduceLn2(v, k);
        return true;
    }
};

/// Sine and cosine (Tangent false: into sine and cosine) or tangent (into sine) of a
/// block: the double-double route of ddmath.h where it provably gives the x87 route's
/// double, the x87 route elsewhere.
template <class P, bool Tangent>
[[gnu::always_inline]] inline void trigonometric(const Block& bl, const double* a, double* sine,
                                                 double* cosine) {
    Reduced red;
    red.fill<QuarterTurns<P>>(bl, a);
    for (std::size_t i = 0; i < bl.vectors; i += width) {
        Lanes sh, sl, ch, cl;
        ddmath::sinCos<P>(load(red.rh + i), load(red.rl + i), sh, sl, ch, cl);
        ddmath::quadrant(load<Mask>(red.n + i), sh, sl, ch, cl);
        if constexpr (Tangent) {
            ddmath::detail::divide<P>(sh, sl, ch, cl);
            red.decide(i, ddmath::decided<Lanes, Bits>(sh, sl, ddmath::tanAllowance));
            store(sine + i, sh);
        } else {
            red.decide(i, ddmath::decided<Lanes, Bits>(sh, sl, ddmath::sinCosAllowance) &
                              ddmath::decided<Lanes, Bits>(ch, cl, ddmath::sinCosAllowance));
            store(sine + i, sh);
            store(cosine + i, ch);
        }
    }
    red.finish(bl, [&](std::size_t i, double v) {
        long double s, c;
        xmath::sinCosExt(v, s, c);
        if constexpr (Tangent) {
            sine[i] = static_cast<double>(s / c);
        } else {
            sine[i] = static_cast<double>(s);
            cosine[i] = static_cast<double>(c);
        }
    });
}

/// EXP of a block, as ops::apply gives it; the fast route takes |v| <= 88.
template <class P>
[[gnu::always_inline]] inline void exponential(const Block& bl, const double* a, double* out) {
    Reduced red;
    red.fill<Ln2Steps<P>>(bl, a);
    for (std::size_t i = 0; i < bl.vectors; i += width) {
        Lanes h, l;
        ddmath::exp<P>(load(red.rh + i), load(red.rl + i), h, l);
        red.decide(i, ddmath::decided<Lanes, Bits>(h, l, ddmath::expAllowance));
        // Times 2^k (|k| <= 127), exactly.
        const Lanes scale = reinterpret_cast<Lanes>((load<Mask>(red.n + i) + 1023) << 52);
        store(out + i, h * scale);
    }
    red.finish(bl, [&](std::size_t i, double v) {
        bool e = false;
        out[i] = ops::apply(Builtin::EXP, v, bl.rootn, e);
        if (e) bl.err[i] = -1;
    });
}

/// LN of a block, as ops::apply gives it; the fast route takes positive normal numbers.
template <class P>
[[gnu::always_inline]] inline void logarithm(const Block& bl, const double* a, double* out) {
    Reduced red;
    red.copy(bl, a);
    alignas(32) double hs[block], ls[block];
    for (std::size_t i = 0; i < bl.lanes; i += wideWidth) {
        Wide h, l;
        ddmath::ln<P, Wide, WideBits>(load<Wide>(a + i), h, l);
        store(hs + i, h);
        store(ls + i, l);
    }
    for (std::size_t i = 0; i < bl.vectors; i += width) {
        const Lanes v = load(a + i), h = load(hs + i), l = load(ls + i);
        red.decide(i, (v >= 0x1p-1022) & (v < HUGE_VAL) &
                          ddmath::decided<Lanes, Bits>(h, l, ddmath::lnAllowance));
        store(out + i, h);
    }
    red.finish(bl, [&](std::size_t i, double v) {
        bool e = false;
        out[i] = ops::apply(Builtin::LN, v, bl.rootn, e);
        if (e) bl.err[i] = -1;
    });
}

/// Powers as ops::power gives them: a positive base with an exponent the integer route does
/// not take is e^(e·ln b) (ops::positivePowerByLog), here in double-double where that
/// decides the double; every other lane takes ops::power itself.
template <class P, class Base, class Exponent>
[[gnu::always_inline]] inline void power(const Block& bl, double* out, Base base, Exponent exponent) {
    alignas(32) double bases[block], exponents[block], ws[block], hs[block], ls[block];
    alignas(32) std::int64_t slow[block];
    bool anySlow = false;
    for (std::size_t i = 0; i < bl.lanes; i += wideWidth) {
        const Wide b = base(i), e = exponent(i);
        store(bases + i, b);
        store(exponents + i, e);
        Wide lh, ll, wh, wl, h, l;
        ddmath::ln<P, Wide, WideBits>(b, lh, ll);
        P::product(e, lh, wh, wl);
        wl += e * ll;
        ddmath::expWide<P, Wide, WideBits>(wh, wl, h, l);
        store(ws + i, wh);
        store(hs + i, h);
        store(ls + i, l);
    }
    for (std::size_t i = 0; i < bl.vectors; i += width) {
        const Lanes b = load(bases + i), e = load(exponents + i), wh = load(ws + i), h = load(hs + i),
                    l = load(ls + i);
        const Lanes whole = (e + 0x1.8p52) - 0x1.8p52; // e rounded, for |e| <= intPowerLimit
        const Lanes absW = absLanes(wh), absE = absLanes(e);
        const Mask ok =
            (b > tinyBelow) & (b < HUGE_VAL) & (absE < HUGE_VAL) &
            ((absE > ops::intPowerLimit) | (whole != e)) & (absW < 87.9) &
            ddmath::decided<Lanes, Bits>(h, l, absW * ddmath::powerAllowancePerW + ddmath::powerAllowance);
        store(out + i, h);
        store(slow + i, ~ok);
        for (std::size_t j = 0; j < width; ++j)
            anySlow |= ok[j] == 0;
    }
    if (!anySlow) return;
    for (std::size_t i = 0; i < bl.lanes; ++i) {
        if (!slow[i]) continue;
        bool e = false;
        out[i] = ops::power(bases[i], exponents[i], e);
        if (e) bl.err[i] = -1;
    }
}

/// Whether an instruction is one of the transcendental ones of the double-double routes.
bool transcendentalOp(const Program::Instr& in) {
    using Op = Program::Op;
    return in.op == Op::sinCos || in.op == Op::powRR || in.op == Op::powRK || in.op == Op::powKR ||
           (in.op == Op::func && (in.fn == Builtin::TAN || in.fn == Builtin::EXP || in.fn == Builtin::LN));
}

template <class P>
[[gnu::always_inline]] inline void transcendental(const Block& bl, const Program::Instr& in) {
    using Op = Program::Op;
    double* out = bl.col(in.out);
    const double* a = bl.col(in.a);
    const double* b = bl.col(in.b);
    const Wide k = Wide{} + in.k;
    switch (in.op) {
    case Op::sinCos: {
        double* other = bl.col(in.b);
        const bool sine = in.fn == Builtin::SIN;
        return trigonometric<P, false>(bl, a, sine ? out : other, sine ? other : out);
    }
    case Op::powRR:
        return power<P>(
            bl, out, [&](std::size_t i) { return load<Wide>(a + i); },
            [&](std::size_t i) { return load<Wide>(b + i); });
    case Op::powRK:
        return power<P>(
            bl, out, [&](std::size_t i) { return load<Wide>(a + i); }, [&](std::size_t) { return k; });
    case Op::powKR:
        return power<P>(
            bl, out, [&](std::size_t) { return k; }, [&](std::size_t i) { return load<Wide>(a + i); });
    default:
        if (in.fn == Builtin::TAN) return trigonometric<P, true>(bl, a, out, nullptr);
        if (in.fn == Builtin::EXP) return exponential<P>(bl, a, out);
        return logarithm<P>(bl, a, out);
    }
}

// The two builds of the transcendental routes, called once per block and instruction.
[[gnu::target("avx2,fma")]] void transcendentalFused(const Block& bl, const Program::Instr& in) {
    transcendental<FusedProduct>(bl, in);
}
void transcendentalSplit(const Block& bl, const Program::Instr& in) {
    transcendental<ddmath::SplitProduct>(bl, in);
}
template <bool Fused>
[[gnu::always_inline]] inline void transcendentalOf(const Block& bl, const Program::Instr& in) {
    if constexpr (Fused)
        transcendentalFused(bl, in);
    else
        transcendentalSplit(bl, in);
}

/// f(a) lane by lane through the scalar route; F is fixed here, so no switch per lane.
template <Builtin F> void applyLanes(const Block& bl, const double* a, double* out) {
    for (std::size_t i = 0; i < bl.lanes; ++i) {
        bool e = false;
        out[i] = ops::apply(F, a[i], bl.rootn, e);
        if (e) bl.err[i] = -1;
    }
}

/// A vectorised f: body(v, err) gives the value and the lanes that set MATHERROR.
template <class Body>
[[gnu::always_inline]] inline void mapLanes(const Block& bl, const double* a, double* out, Body body) {
    for (std::size_t i = 0; i < bl.vectors; i += width) {
        Mask e = load<Mask>(bl.err + i);
        store(out + i, body(load(a + i), e));
        store(bl.err + i, e);
    }
}

[[gnu::always_inline]] inline void function(const Block& bl, Builtin f, const double* a, double* out) {
    const Lanes zero = splat(0), one = splat(1);
    switch (f) {
    case Builtin::ABS:
        return mapLanes(bl, a, out, [](Lanes v, Mask&) { return absLanes(v); });
    case Builtin::SQR:
        return mapLanes(bl, a, out, [](Lanes v, Mask& e) {
            e |= (v < -1e18) | (v > 1e18);
            return v * v;
        });
    case Builtin::SQRT:
        for (std::size_t i = 0; i < bl.vectors; i += width) {
            const Lanes v = load(a + i);
            const Mask zeroLane = absLanes(v) <= tinyBelow;
            store(bl.err + i, load<Mask>(bl.err + i) | (v < -tinyBelow));
            for (std::size_t j = 0; j < width; ++j)
                out[i + j] = zeroLane[j] ? 0.0 : std::sqrt(v[j]);
        }
        return;
    case Builtin::U:
        return mapLanes(bl, a, out, [&](Lanes v, Mask& e) {
            const Mask below = v < -tinyBelow, atLeast0 = v >= 0;
            e |= ~(below | atLeast0);
            return select(atLeast0, one, zero);
        });
    case Builtin::UN:
        return mapLanes(bl, a, out, [&](Lanes v, Mask&) { return select((v >= 0) & (v <= 1), one, zero); });
    case Builtin::HAR:
        return mapLanes(bl, a, out, [&](Lanes v, Mask&) {
            return select((v >= 0) & (v < 0.5), one, select((v >= 0.5) & (v <= 1), -one, zero));
        });
    case Builtin::ATAN:
        return applyLanes<Builtin::ATAN>(bl, a, out);
    case Builtin::TAN:
        return applyLanes<Builtin::TAN>(bl, a, out);
    case Builtin::COS:
        return applyLanes<Builtin::COS>(bl, a, out);
    case Builtin::ACOS:
        return applyLanes<Builtin::ACOS>(bl, a, out);
    case Builtin::EXP:
        return applyLanes<Builtin::EXP>(bl, a, out);
    case Builtin::INT:
        return applyLanes<Builtin::INT>(bl, a, out);
    case Builtin::LN:
        return applyLanes<Builtin::LN>(bl, a, out);
    case Builtin::LOG:
        return applyLanes<Builtin::LOG>(bl, a, out);
    case Builtin::ROUND:
        return applyLanes<Builtin::ROUND>(bl, a, out);
    case Builtin::SIN:
        return applyLanes<Builtin::SIN>(bl, a, out);
    case Builtin::ASIN:
        return applyLanes<Builtin::ASIN>(bl, a, out);
    case Builtin::TRUNC:
        return applyLanes<Builtin::TRUNC>(bl, a, out);
    case Builtin::FAC:
        return applyLanes<Builtin::FAC>(bl, a, out);
    case Builtin::NROOT:
        return applyLanes<Builtin::NROOT>(bl, a, out);
    }
}

/// b^n as a double-double (ph, pl) for positive bases within fastpower::baseRange(n), N > 0
/// the exponent fixed at compile time. Squares and cubes take their exact products
/// directly: b² = ph + pl exactly, and b³ = s·b + t·b for b² = s + t, whose first product
/// is exact and whose second is below 2^-52·b³, renormalised. Every form is at least as
/// accurate as ops::detail::ddPower, which the allowance is made for.
template <bool Fused, int N>
[[gnu::always_inline]] inline void positivePower(Lanes b, int n, Lanes& ph, Lanes& pl) {
    if constexpr (N == 2) {
        ops::detail::twoProduct<Fused>(b, b, ph, pl);
    } else if constexpr (N == 3) {
        Lanes s, t, p, e;
        ops::detail::twoProduct<Fused>(b, b, s, t);
        ops::detail::twoProduct<Fused>(s, b, p, e);
        e += t * b;
        ph = p + e;
        pl = e - (ph - p);
    } else {
        ops::detail::ddPower<Fused, static_cast<unsigned>(N > 0 ? N : 0)>(b, static_cast<unsigned>(n), ph,
                                                                          pl);
    }
}

/// Whether the double-double power (ph, pl) of a base within fastpower::baseRange(n) (so
/// that ph lies inside fastPowerLow .. fastPowerHigh) provably rounds to ph by both routes:
/// ops::detail::fastPowerDecided across lanes.
[[gnu::always_inline]] inline Mask powerDecided(Lanes ph, Lanes pl) {
    const Bits bits = reinterpret_cast<Bits>(ph);
    const Bits biased = bits >> 52;
    // The binary exponent as a double, exactly: through the significand of 2^52.
    const Lanes exponent = reinterpret_cast<Lanes>(biased | 0x4330000000000000ULL) - (0x1p52 + 1023);
    const Lanes halfUlp = reinterpret_cast<Lanes>((biased - 53) << 52);
    const Lanes eps = ops::detail::fastPowerAllowance(absLanes(exponent) + 1);
    return ((bits & 0xfffffffffffffULL) != 0) & (absLanes(pl) + ph * eps < halfUlp);
}

/// b^n for a fixed |n| <= intPowerLimit, as ops::powerInt gives it: a tiny base gives 0, a
/// negative one the literal product, a positive one the double-double power where it is
/// provably the correctly rounded one; the lanes left over take the x87 route. N > 0 is n
/// fixed at compile time; Fused forms the exact products by FMA (ops::detail::twoProduct).
/// Neighbouring values mostly share their sign, so a vector whose lanes all take the same
/// route runs that route alone.
template <bool Fused, int N = 0>
[[gnu::always_inline]] inline void powerInt(const Block& bl, const double* a, double* out, int n) {
    if constexpr (N != 0) n = N;
    std::int64_t slow[block];
    Mask anySlow{};
    const Lanes zero = splat(0), one = splat(1);
    const fastpower::BaseRange range = fastpower::baseRange(n);
    // Bases of the fast route that are neither tiny nor negative (the range is empty for n < 1).
    const double fastLow = std::max(range.low, tinyBelow);
    const int factors = std::abs(n);
    // A slow lane marked byLog has a base of the fast route, so that ops::powerInt would
    // come to the exp/ln route (ops::positiveIntPowerSlow) itself; other slow lanes are all
    // ones and take ops::powerInt.
    const Mask byLog = Mask{} + 1;
    auto literalProduct = [&](Lanes b) {
        if (n == 0) return one;
        Lanes product = b;
        for (int c = factors; c > 1; --c)
            product *= b;
        return n < 0 ? one / product : product;
    };
    const std::size_t vectors = bl.vectors; // read once: the stores may alias it
    for (std::size_t i = 0; i < vectors; i += width) {
        const Lanes b = load(a + i);
        const Mask fast = (b > fastLow) & (b < range.high);
        if (allLanes<Fused>(fast)) {
            Lanes ph, pl;
            positivePower<Fused, N>(b, n, ph, pl);
            const Mask s = ~powerDecided(ph, pl);
            store(out + i, ph);
            store(slow + i, s & byLog);
            anySlow |= s;
            continue;
        }
        if (allLanes<Fused>(b < -tinyBelow)) {
            store(out + i, literalProduct(b));
            store(slow + i, Mask{});
            continue;
        }
        const Mask tiny = absLanes(b) <= tinyBelow;
        const Mask negative = (b < 0) & ~tiny;
        const Mask positive = (b > 0) & ~tiny;
        const Lanes product = literalProduct(b);

        // Positive base (ops::positiveIntPower).
        Lanes power = one;
        Mask undecided;
        if (n == 0) {
            undecided = ~(b < HUGE_VAL);
        } else if (n < 0) {
            undecided = ~Mask{};
        } else {
            Lanes ph, pl;
            positivePower<Fused, N>(b, n, ph, pl);
            undecided = ~(fast & powerDecided(ph, pl));
            power = ph;
        }
        store(out + i, select(tiny, zero, select(negative, product, select(positive, power, b))));
        const Mask s = positive & undecided;
        store(slow + i, fast ? (s & byLog) : s);
        anySlow |= s;
    }
    if (!(anySlow[0] | anySlow[1] | anySlow[2] | anySlow[3])) return;
    for (std::size_t v = 0; v < vectors; v += width) {
        if ((slow[v] | slow[v + 1] | slow[v + 2] | slow[v + 3]) == 0) continue;
        for (std::size_t i = v; i < std::min(v + width, bl.lanes); ++i) {
            if (!slow[i]) continue;
            bool e = false;
            out[i] = slow[i] == byLog[0] ? ops::positiveIntPowerSlow(a[i], n, e) : ops::powerInt(a[i], n, e);
            if (e) bl.err[i] = -1;
        }
    }
}

/// powerInt with the exponents formulas use most unrolled.
template <bool Fused>
[[gnu::always_inline]] inline void powerIntAny(const Block& bl, const double* a, double* out, int n) {
    switch (n) {
    case 2:
        return powerInt<Fused, 2>(bl, a, out, n);
    case 3:
        return powerInt<Fused, 3>(bl, a, out, n);
    default:
        return powerInt<Fused>(bl, a, out, n);
    }
}

template <bool Fused>
[[gnu::always_inline]] inline void runBlock(const std::vector<Program::Instr>& code, const Block& bl) {
    using Op = Program::Op;
    for (const Program::Instr& in : code) {
        double* out = bl.col(in.out);
        const double* a = bl.col(in.a);
        const double* b = bl.col(in.b);
        const Lanes k = splat(in.k);
        const double kd = in.k;
        // Stores through memcpy may alias anything, so the bounds are read once.
        const std::size_t vectors = bl.vectors;
        std::int64_t* const err = bl.err;
        auto each = [&](auto body) {
            for (std::size_t i = 0; i < vectors; i += width)
                store(out + i, body(load(a + i), load(b + i)));
        };
        auto dividing = [&](auto numerator, auto denominator) {
            for (std::size_t i = 0; i < vectors; i += width) {
                const Lanes d = denominator(i);
                store(err + i, load<Mask>(err + i) | (d == 0));
                store(out + i, numerator(i) / d);
            }
        };
        switch (in.op) {
        case Op::constant:
            each([&](Lanes, Lanes) { return k; });
            break;
        case Op::neg:
            each([](Lanes x, Lanes) { return -x; });
            break;
        case Op::addRR:
            each([](Lanes x, Lanes y) { return x + y; });
            break;
        case Op::addRK:
            each([&](Lanes x, Lanes) { return x + k; });
            break;
        case Op::addKR:
            each([&](Lanes x, Lanes) { return k + x; });
            break;
        case Op::subRR:
            each([](Lanes x, Lanes y) { return x - y; });
            break;
        case Op::subRK:
            each([&](Lanes x, Lanes) { return x - k; });
            break;
        case Op::subKR:
            each([&](Lanes x, Lanes) { return k - x; });
            break;
        case Op::mulRR:
            each([](Lanes x, Lanes y) { return x * y; });
            break;
        case Op::mulRK:
            each([&](Lanes x, Lanes) { return x * k; });
            break;
        case Op::mulKR:
            each([&](Lanes x, Lanes) { return k * x; });
            break;
        case Op::divRK:
            each([&](Lanes x, Lanes) { return x / k; });
            break; // k is not zero
        case Op::divRR:
            dividing([&](std::size_t i) { return load(a + i); }, [&](std::size_t i) { return load(b + i); });
            break;
        case Op::divKR:
            dividing([&](std::size_t) { return k; }, [&](std::size_t i) { return load(a + i); });
            break;
        case Op::powInt:
            powerIntAny<Fused>(bl, a, out, in.n);
            break;
        case Op::powRR:
        case Op::powRK:
        case Op::powKR:
        case Op::sinCos:
            transcendentalOf<Fused>(bl, in);
            break;
        case Op::func:
            if (transcendentalOp(in))
                transcendentalOf<Fused>(bl, in);
            else
                function(bl, in.fn, a, out);
            break;
        case Op::funcK: {
            // The argument is fixed; NROOT's index is the same for the whole batch.
            bool e = false;
            const double v = ops::apply(in.fn, kd, bl.rootn, e);
            std::fill(out, out + bl.vectors, v);
            if (e) std::fill(bl.err, bl.err + bl.vectors, -1);
            break;
        }
        default: // the scalar route's own opcodes (Program::m_steps)
            break;
        }
    }
}

/// The block's results as runBatch hands them out: the value (the column, or fixed where
/// column is null) where MATHERROR is clear and 0 where it is set, and the flags as bytes.
template <bool Avx>
[[gnu::always_inline]] inline void finishBlock(const Block& bl, const double* column, double fixed,
                                               double* to, std::uint8_t* flag) {
    const Lanes zero = splat(0);
    const std::int64_t* err = bl.err;
    const std::size_t lanes = bl.lanes;
    std::size_t i = 0;
    for (; i + width <= lanes; i += width) {
        const Mask e = load<Mask>(err + i);
        store(to + i, select(e, zero, column ? load(column + i) : splat(fixed)));
        // Bit j of the lane bits to bit 0 of byte j (err is 0 or all ones).
        const std::uint32_t bytes = (laneBits<Avx>(e) * 0x204081u) & 0x01010101u;
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(flag + i, &bytes, sizeof bytes);
    }
    for (; i < lanes; ++i) {
        to[i] = err[i] != 0 ? 0.0 : column ? column[i] : fixed;
        flag[i] = err[i] != 0;
    }
}

[[gnu::target("avx2")]] void finishAvx2(const Block& bl, const double* column, double fixed, double* to,
                                        std::uint8_t* flag) {
    finishBlock<true>(bl, column, fixed, to, flag);
}

void finishBaseline(const Block& bl, const double* column, double fixed, double* to, std::uint8_t* flag) {
    finishBlock<false>(bl, column, fixed, to, flag);
}

// Every processor with AVX2 has FMA as well (avx2Available asks for both).
[[gnu::target("avx2,fma")]] void runBlockAvx2(const std::vector<Program::Instr>& code, const Block& bl) {
    runBlock<true>(code, bl);
}

void runBlockBaseline(const std::vector<Program::Instr>& code, const Block& bl) {
    runBlock<false>(code, bl);
}

} // namespace

bool avx2Available() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
#else
    return false;
#endif
}

void Program::runBlockInto(const Variables& vars, char sweep, std::span<const double> values, double* regs,
                           std::int64_t* err, BatchKernel kernel) const {
    if (kernel == BatchKernel::Automatic)
        kernel = avx2Available() ? BatchKernel::Avx2 : BatchKernel::Baseline;
    Block bl{regs, err, std::min(block, values.size()), 0, vars.ROOTN};
    bl.vectors = (bl.lanes + width - 1) / width * width;
    for (std::size_t v = 0; v < m_vars.size(); ++v) {
        double* column = bl.col(static_cast<int>(v));
        if (m_vars[v] == sweep) {
            std::copy_n(values.begin(), bl.lanes, column);
            std::fill(column + bl.lanes, column + bl.vectors, 0.0);
        } else {
            std::fill(column, column + bl.vectors, load(vars, v));
        }
    }
    std::fill(err, err + bl.vectors, 0);
    if (m_fixedMathError) {
        std::fill(err, err + bl.vectors, -1);
        return;
    }
    (kernel == BatchKernel::Avx2 ? runBlockAvx2 : runBlockBaseline)(m_code, bl);
}

void Program::runBatch(const Variables& vars, char sweep, std::span<const double> values,
                       std::span<double> results, std::span<std::uint8_t> mathError,
                       BatchKernel kernel) const {
    if (m_fixedMathError) {
        std::fill(results.begin(), results.end(), 0.0);
        std::fill(mathError.begin(), mathError.end(), std::uint8_t{1});
        return;
    }
    if (kernel == BatchKernel::Automatic)
        kernel = avx2Available() ? BatchKernel::Avx2 : BatchKernel::Baseline;
    auto runOne = kernel == BatchKernel::Avx2 ? runBlockAvx2 : runBlockBaseline;
    auto finishOne = kernel == BatchKernel::Avx2 ? finishAvx2 : finishBaseline;

    // Columns aligned to whole vectors; the fixed variables are loaded once for all blocks
    // (no operation writes the variables' registers).
    const std::size_t registers = std::max<std::size_t>(m_registerCount, 1);
    m_columns.resize(registers * block + width);
    double* regs = m_columns.data();
    while (reinterpret_cast<std::uintptr_t>(regs) % sizeof(Lanes) != 0)
        ++regs;
    const std::size_t used = std::min(block, (values.size() + width - 1) / width * width);
    int swept = -1;
    for (std::size_t v = 0; v < m_vars.size(); ++v) {
        if (m_vars[v] == sweep)
            swept = static_cast<int>(v);
        else
            std::fill(regs + v * block, regs + v * block + used, load(vars, v));
    }
    alignas(32) std::int64_t err[block];
    Block bl{regs, err, 0, 0, vars.ROOTN};

    for (std::size_t base = 0; base < values.size(); base += block) {
        bl.lanes = std::min(block, values.size() - base);
        bl.vectors = (bl.lanes + width - 1) / width * width;
        if (swept >= 0) {
            double* column = bl.col(swept);
            std::copy_n(values.begin() + static_cast<std::ptrdiff_t>(base), bl.lanes, column);
            std::fill(column + bl.lanes, column + bl.vectors, 0.0);
        }
        std::fill(err, err + bl.vectors, 0);
        runOne(m_code, bl);
        // Without a syntax error, the value where MATHERROR is clear and 0 where it is set.
        const bool fromColumn = !m_tokenError && !m_constantResult;
        finishOne(bl, fromColumn ? bl.col(m_result) : nullptr, m_tokenError ? 0 : m_constant,
                  results.data() + base, mathError.data() + base);
    }
}

} // namespace ximo
