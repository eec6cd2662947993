// The batch kernels, both builds, give for every value exactly what Evaluator::run and
// PARSE give: the same double bit for bit and the same MATHERROR (TOKENERROR is the
// program's own).
#include "expr/ddmath.h"
#include "expr/evaluator.h"
#include "expr/fast_power.h"
#include "expr/program.h"
#include "state/state.h"
#include "support/formula_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ximo {
namespace {

double nextUp(double v) {
    return std::nextafter(v, HUGE_VAL);
}
double nextDown(double v) {
    return std::nextafter(v, -HUGE_VAL);
}

// Values where the arithmetic turns: the tolerances, the range limits of the built-ins,
// poles, whole numbers and halves, the ends of the double range, and bases whose small
// powers lie exactly on or next to a rounding midpoint (the fast power's hard cases).
std::vector<double> adversarialXs(std::mt19937& rng) {
    std::vector<double> xs = {0.0,
                              -0.0,
                              1,
                              -1,
                              2,
                              -2,
                              0.5,
                              -0.5,
                              1.5,
                              2.5,
                              -2.5,
                              3.5,
                              13.5,
                              14,
                              170,
                              171,
                              200,
                              201,
                              HUGE_VAL,
                              -HUGE_VAL,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::max(),
                              -std::numeric_limits<double>::max(),
                              1e300,
                              -1e300,
                              1e-300,
                              88,
                              88.5,
                              -88,
                              -89};
    for (double edge :
         {1e-9, 1.0, 0.5, 1e18, 1e9, 88.0, 1e-10, 6.0546018954011858845e-39, 1.6516362549940018555e38}) {
        for (double v :
             {edge, nextUp(edge), nextDown(edge), nextUp(nextUp(edge)), nextDown(nextDown(edge))}) {
            xs.push_back(v);
            xs.push_back(-v);
        }
    }
    // The bases at the ends of the fast power's range for the exponents of the formulas
    // below, and their squares' and cubes' roots just inside and outside the range.
    for (int n : {2, 3, 7, 64}) {
        const fastpower::BaseRange range = fastpower::baseRange(n);
        for (double edge : {range.low, range.high})
            for (double v : {edge, nextUp(edge), nextDown(edge)})
                xs.insert(xs.end(), {v, -v});
    }
    for (double v : {std::sqrt(1.6516362549940018555e38), std::cbrt(1.6516362549940018555e38),
                     std::sqrt(6.0546018954011858845e-39), std::cbrt(6.0546018954011858845e-39)})
        xs.insert(xs.end(), {v, nextUp(v), nextDown(v), -v});
    // Where the transcendental routes turn: the quadrant and ln 2 steps of the reductions,
    // the end of the reduced range, the switch between fyl2x and fyl2xp1, the split of
    // ln's argument at sqrt 2, the smallest results the fast routes decide.
    for (double edge : {0.7853981633974483, 2.356194490192345, 0.34657359027997264, 1.0397207708399179, 1.29,
                        0.71, 1.4142135623730951, 0.7071067811865476, 87.33654475055310898, 0x1p-960,
                        0x1p-970, 0x1p-1022, 123456789.0, 999999999.5}) {
        for (double v : {edge, nextUp(edge), nextDown(edge)}) {
            xs.push_back(v);
            xs.push_back(-v);
        }
    }
    // Near the poles of tan and the zeros of sin and cos, small and large multiples of pi/2.
    for (double k : {-8.0, -7.0, -6.0, -5.0, -4.0, -3.0, -2.0, -1.0, 0.0,          1.0,
                     2.0,  3.0,  4.0,  5.0,  6.0,  7.0,  8.0,  1e6,  -314159265.0, 636619772.0}) {
        const double q = k * 1.5707963267948966;
        xs.insert(xs.end(), {q, nextUp(q), nextDown(q), q + 1e-12});
    }
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> scale(-60, 60);
    for (int i = 0; i < 40; ++i) {
        // Odd m in [2^26.5, 2^27): m^2 is odd and lies in [2^53, 2^54), exactly a midpoint.
        const auto m = static_cast<double>((bits(rng) % 40000000 + 94906267) | 1);
        const double twoPower = std::ldexp(1.0, scale(rng));
        xs.push_back(m * twoPower);
        xs.push_back(-m * twoPower);
        // m^3 of about 54 bits: at or next to a midpoint of the cube.
        const auto c = static_cast<double>((bits(rng) % 100000 + 208000) | 1);
        xs.push_back(c * twoPower);
        // Random bit patterns: every magnitude, subnormals, infinities and NaNs.
        xs.push_back(std::bit_cast<double>(bits(rng)));
    }
    return xs;
}

std::vector<double> randomXs(std::mt19937& rng, std::size_t n) {
    std::uniform_real_distribution<double> near(-6, 6);
    std::vector<double> xs(n);
    for (double& x : xs)
        x = near(rng);
    return xs;
}

std::string hex(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

class Batch : public ::testing::TestWithParam<BatchKernel> {
  protected:
    void SetUp() override {
        if (GetParam() == BatchKernel::Avx2 && !avx2Available()) GTEST_SKIP() << "no AVX2 on this processor";
        s.A = 1.5;
        s.B = -2;
        s.C = 0.5;
        s.D = 3;
        s.T = 0.25;
        s.K = 3;
        s.ROOTN = 3;
    }

    // PARSE, run and runBatch over xs of the variable sweep; stops at the first disagreement.
    void compare(const std::string& formula, const std::vector<double>& xs, char sweep = 'X') {
        SCOPED_TRACE("formula \"" + formula + "\"");
        Evaluator ev(s);
        const Program program(formula);
        std::vector<double> out(xs.size());
        std::vector<std::uint8_t> err(xs.size());
        program.runBatch(s, sweep, xs, out, err, GetParam());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double x = xs[i];
            if (sweep == 'X') s.X = x;
            if (sweep == 'T') s.T = x;
            if (sweep == 'K') s.K = static_cast<std::int32_t>(x);
            const double parsed = ev.PARSE(formula, x);
            const bool parsedMath = ev.MATHERROR, parsedToken = ev.TOKENERROR;
            const double ran = ev.run(program);
            ASSERT_EQ(ev.TOKENERROR, parsedToken);
            ASSERT_EQ(program.tokenError(), parsedToken);
            ASSERT_EQ(ev.MATHERROR, parsedMath) << "x = " << hex(x);
            ASSERT_EQ(err[i] != 0, parsedMath) << "x = " << hex(x) << " (lane " << i << ")";
            // Any NaN of PARSE is as good as another; the batch gives run's bits exactly.
            if (!std::isnan(parsed)) {
                ASSERT_EQ(hex(ran), hex(parsed)) << "x = " << hex(x);
            }
            // An operation on two NaNs passes on one of them, and which one depends on the
            // operand order the compiler picks for each route, so only NaN-ness counts.
            if (std::isnan(out[i]) && std::isnan(ran)) continue;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(out[i]), std::bit_cast<std::uint64_t>(ran))
                << "x = " << hex(x) << ": batch " << hex(out[i]) << ", run " << hex(ran) << " (lane " << i
                << ")";
        }
    }

    State s;
};

const char* const fixedFormulas[] = {
    // The benchmark's formulas F1..F8.
    "a*x^3+b*x^2+c*x+d", "sin(p*x)/x", "sqrt(abs(x))*cos(3*x)", "exp(-x^2/2)/sqrt(2*p)", "ln(x^2+1)",
    "tan(x)", "x^2-2", "sin(x)^2+cos(x)^2",
    // Every operation form and built-in, with the operands that reach their guards.
    "x^0", "x^1", "x^2", "x^3", "x^4", "x^7", "x^64", "x^-1", "x^-2", "x^65", "x^0.5", "x^x", "2^x", "(-2)^x",
    "x^t", "1/x", "x/t", "x/0", "1-x", "x-1", "t-x", "-x", "x*t", "2*x", "x*2", "x+t", "x+1", "1+x", "abs(x)",
    "sqr(x)", "sqrt(x)", "u(x)", "un(x)", "har(x)", "int(x)", "round(x)", "trunc(x)", "fac(x)", "nroot(x)",
    "nroot(8)", "atan(x)", "asin(x)", "acos(x)", "exp(x)", "ln(x)", "log(x)", "sin(x)", "cos(x)",
    "cos(x)*sin(x)", "sin(x)+sin(x)", "n*x", "k*x", "e*f*x", "1E1234*x", "2*-x", "x:x", "ln(0))+x",
    "sin(x)/(x-x)", "sqrt(x-1e-9)", "u(x+1e-9)", "x^2^2", "(x^2+1)^3", "(-x)^3", "(x*1e-5)^7", "(x*1e150)^3",
    "(x*1e-3)^3", "(x*1e-8)^3", "(x*1e19)^2", "exp(x)^(-2)", "sin(x)^65"};

TEST_P(Batch, AgreesWithRunAndParseOnFixedFormulas) {
    std::mt19937 rng(11);
    std::vector<double> xs = adversarialXs(rng);
    const std::vector<double> more = randomXs(rng, 300);
    xs.insert(xs.end(), more.begin(), more.end()); // more than one block, and a partial vector at the end
    ASSERT_GT(xs.size(), Program::blockSize);
    ASSERT_NE(xs.size() % 4, 0U);
    // The same values in increasing order, as the walks give them: whole vectors then share
    // a sign, and the midpoint cases meet the routes for vectors of positive bases.
    std::vector<double> sorted;
    std::copy_if(xs.begin(), xs.end(), std::back_inserter(sorted), [](double x) { return !std::isnan(x); });
    std::sort(sorted.begin(), sorted.end());
    for (const char* f : fixedFormulas) {
        compare(f, xs);
        if (HasFatalFailure()) return;
        compare(f, sorted);
        if (HasFatalFailure()) return;
    }
}

TEST_P(Batch, AgreesOnRandomFormulas) {
    FormulaMaker maker(20261216);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> param(-3, 3);
    const std::vector<double> adversarial = adversarialXs(rng);
    for (int i = 0; i < 1500; ++i) {
        s.A = param(rng);
        s.B = param(rng);
        s.E = param(rng);
        s.K = i % 7 - 2;
        s.ROOTN = (i % 5) - 1 + (i % 3 == 0 ? 0.5 : 0);
        std::vector<double> xs = randomXs(rng, 23);
        xs.insert(xs.end(), adversarial.begin() + i % 40, adversarial.begin() + i % 40 + 30);
        compare(maker.make(), xs);
        if (HasFatalFailure()) return;
    }
}

TEST_P(Batch, SweepsTAndK) {
    compare("t^2+sin(t)*a", {0, 0.5, -3, 1e-10, 7.25}, 'T');
    compare("1/k^2+(-1)^k*fac(k)", {0, 1, 2, 3, 13, 14, 60000, -5}, 'K');
    compare("x*k", {1, 2, 3}, 'K'); // X stays as the state holds it
}

TEST_P(Batch, FixedOutcomesFillEveryLane) {
    // A malformed number fails every lane; a syntax error leaves the values 0 and the
    // MATHERROR of what ran before the error.
    for (const char* f : {"1.2.3*x", "x/0", "2*-x", "ln(x-x))", "sin(x"})
        compare(f, {1, -1, 0, 2});
    compare("5", {1, 2});
}

// The double of f(x) by the double-double route of the batch kernels, run here one value
// at a time, where that route decides it (sine, cosine, tangent, exp within +-88, ln of a
// positive normal x); nothing where it leaves x to the x87 route.
std::optional<double> fastRoute(Builtin f, double x) {
    using ddmath::decided;
    double h, l;
    if (f == Builtin::LN) {
        ddmath::ln<ddmath::SplitProduct, double, std::uint64_t>(x, h, l);
        return decided<double, std::uint64_t>(h, l, ddmath::lnAllowance) ? std::optional(h) : std::nullopt;
    }
    std::int64_t k;
    const long double r = f == Builtin::EXP ? xmath::reduceLn2(x, k) : xmath::reduceQuarterTurns(x, k);
    const double rh = static_cast<double>(r), rl = static_cast<double>(r - rh);
    if (f == Builtin::EXP) {
        ddmath::exp<ddmath::SplitProduct>(rh, rl, h, l);
        if (!decided<double, std::uint64_t>(h, l, ddmath::expAllowance)) return std::nullopt;
        return std::ldexp(h, static_cast<int>(k));
    }
    double sh, sl, ch, cl;
    ddmath::sinCos<ddmath::SplitProduct>(rh, rl, sh, sl, ch, cl);
    ddmath::quadrant(k, sh, sl, ch, cl);
    if (f == Builtin::SIN)
        return decided<double, std::uint64_t>(sh, sl, ddmath::sinCosAllowance) ? std::optional(sh)
                                                                               : std::nullopt;
    if (f == Builtin::COS)
        return decided<double, std::uint64_t>(ch, cl, ddmath::sinCosAllowance) ? std::optional(ch)
                                                                               : std::nullopt;
    ddmath::detail::divide<ddmath::SplitProduct>(sh, sl, ch, cl);
    return decided<double, std::uint64_t>(sh, sl, ddmath::tanAllowance) ? std::optional(sh) : std::nullopt;
}

struct Transcendental {
    Builtin f;
    const char* formula;
    double low, high; // where to look for arguments
};
const Transcendental transcendentals[] = {{Builtin::SIN, "sin(x)", -20, 20},
                                          {Builtin::COS, "cos(x)", -20, 20},
                                          {Builtin::TAN, "tan(x)", -20, 20},
                                          {Builtin::EXP, "exp(x)", -88, 88},
                                          {Builtin::LN, "ln(x)", 0.01, 40}};

// The x87 route's long double of f(x) before it is rounded to double.
long double x87(Builtin f, double x) {
    switch (f) {
    case Builtin::SIN:
        return xmath::sinExt(x);
    case Builtin::COS:
        return xmath::cosExt(x);
    case Builtin::TAN:
        return xmath::tanExt(x);
    case Builtin::EXP:
        return xmath::expExt(x);
    default:
        return xmath::lnExt(x);
    }
}

// Arguments whose x87 result lies within one unit of its last place (of a long double) of a
// rounding midpoint of double, ties included, found by search: about 1 in 700 arguments.
std::vector<double> nearMidpoints(const Transcendental& t, std::mt19937& rng, std::size_t wanted) {
    std::uniform_real_distribution<double> arg(t.low, t.high);
    std::vector<double> found;
    for (int tries = 0; tries < 400000 && found.size() < wanted; ++tries) {
        const double x = arg(rng);
        const long double y = x87(t.f, x);
        const double d = static_cast<double>(y);
        int exponent;
        if (d == 0 || std::fabs(std::frexp(d, &exponent)) == 0.5) continue; // no powers of two
        const long double halfUlp = std::ldexp(1.0L, std::ilogb(d) - 53);
        const long double fromMidpoint = halfUlp - std::fabs(y - d);
        if (fromMidpoint <= std::ldexp(1.0L, std::ilogb(y) - 63)) found.push_back(x);
    }
    return found;
}

TEST(FastTranscendentals, LeaveArgumentsNextToMidpointsToTheX87) {
    std::mt19937 rng(13);
    for (const Transcendental& t : transcendentals) {
        SCOPED_TRACE(t.formula);
        const std::vector<double> hard = nearMidpoints(t, rng, 12);
        ASSERT_GE(hard.size(), 12U);
        for (double x : hard)
            EXPECT_FALSE(fastRoute(t.f, x)) << "x = " << hex(x);
    }
}

TEST(FastTranscendentals, DecideMostArgumentsWithTheX87Double) {
    std::mt19937 rng(17);
    for (const Transcendental& t : transcendentals) {
        SCOPED_TRACE(t.formula);
        std::uniform_real_distribution<double> arg(t.low, t.high);
        int decided = 0;
        constexpr int n = 20000;
        for (int i = 0; i < n; ++i) {
            const double x = arg(rng);
            const std::optional<double> fast = fastRoute(t.f, x);
            if (!fast) continue;
            ++decided;
            ASSERT_EQ(hex(*fast), hex(static_cast<double>(x87(t.f, x)))) << "x = " << hex(x);
        }
        EXPECT_GT(decided, n * 95 / 100); // the x87 route is the exception
    }
}

TEST_P(Batch, AgreesNextToTranscendentalMidpoints) {
    std::mt19937 rng(19);
    for (const Transcendental& t : transcendentals) {
        std::vector<double> xs = nearMidpoints(t, rng, 40);
        const std::vector<double> plain = randomXs(rng, 100);
        xs.insert(xs.end(), plain.begin(), plain.end());
        compare(t.formula, xs);
        if (HasFatalFailure()) return;
    }
    // Powers whose exact value is a midpoint: (m^2)^1.5 = m^3, odd and of 54 bits.
    std::vector<double> squares;
    for (double m = 208065; squares.size() < 200; m += 2)
        squares.push_back(m * m);
    compare("x^1.5", squares);
    compare("x^t", squares); // T = 0.25
}

INSTANTIATE_TEST_SUITE_P(Kernels, Batch, ::testing::Values(BatchKernel::Baseline, BatchKernel::Avx2),
                         [](const auto& info) {
                             return info.param == BatchKernel::Avx2 ? "Avx2" : "Baseline";
                         });

} // namespace
} // namespace ximo
