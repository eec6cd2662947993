// Exact derivatives of compiled formulas: the closed forms of every built-in within a few
// units in the last place, no derivative where a built-in has none, and the batch route
// giving the scalar route's numbers bit for bit.
#include "expr/evaluator.h"
#include "expr/program.h"
#include "state/variables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ximo {
namespace {

using L = long double;

// Within `ulps` units in the last place of the expected double (at 0: of 1).
::testing::AssertionResult near(double got, L expected, int ulps) {
    // The expected value is rounded to double first, and the error is then counted in steps
    // between doubles at that size. For an expected 0 the step is 2^-52, so 4 units allow about
    // 8.9e-16, room for the remainder of terms that cancel, as in sin(x)^2+cos(x)^2. A NaN fails,
    // because its comparison is false.
    const double e = static_cast<double>(expected);
    const double unit = e == 0 ? 0x1p-52 : std::nextafter(std::fabs(e), HUGE_VAL) - std::fabs(e);
    if (std::fabs(got - e) <= ulps * unit) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << got << ", expected " << e << " (" << (got - e) / unit << " ulps)";
}

// The points lie where both derivatives exist, so all three flags must be set before the numbers
// count. The first derivative may be off by 4 units and the second by 8, while the value itself
// must have the bits that Evaluator::run gives.
TEST(Derivative, EveryBuiltInAgainstItsClosedForm) {
    struct Case {
        const char* formula;
        double x;
        L first, second;
    };
    // The closed forms are worked out in long double, so their own rounding stays small beside the
    // units being counted.
    const L ln10 = std::log(10.0L), ln2 = std::log(2.0L);
    // The formula gets x as a double while the closed forms use the decimal as a long double, so
    // the rounding of 0.7 to double is part of what the tolerances absorb. Two rows by hand:
    // x/(1+x) at 1 has 1/(1+x)^2 = 1/4 and -2/(1+x)^3 = -1/4; nroot(x) at 8 has 8^(-2/3)/3 = 1/12
    // and -2/9*8^(-5/3) = -2/(9*32).
    const Case cases[] = {
        {"sin(x)", 0.7, std::cos(0.7L), -std::sin(0.7L)},
        {"cos(x)", 0.7, -std::sin(0.7L), -std::cos(0.7L)},
        {"tan(x)", 0.7, 1 / (std::cos(0.7L) * std::cos(0.7L)),
         2 * std::tan(0.7L) / (std::cos(0.7L) * std::cos(0.7L))},
        {"exp(x)", 1.3, std::exp(1.3L), std::exp(1.3L)},
        {"ln(x)", 2.5, 1 / 2.5L, -1 / (2.5L * 2.5L)},
        {"log(x)", 2.5, 1 / (2.5L * ln10), -1 / (2.5L * 2.5L * ln10)},
        {"sqrt(x)", 2, 1 / (2 * std::sqrt(2.0L)), -1 / (4 * std::pow(2.0L, 1.5L))},
        {"atan(x)", 0.5, 1 / 1.25L, -1 / (1.25L * 1.25L)},
        {"asin(x)", 0.3, 1 / std::sqrt(0.91L), 0.3L / std::pow(0.91L, 1.5L)},
        {"acos(x)", 0.3, -1 / std::sqrt(0.91L), -0.3L / std::pow(0.91L, 1.5L)},
        {"sqr(x)", 3, 6, 2},
        {"abs(x)", -2, -1, 0},
        {"abs(x)", 2, 1, 0},
        {"x^3", 1.5, 3 * 2.25L, 9},
        {"x^-2", 1.5, -2 / (1.5L * 1.5L * 1.5L), 6 / (1.5L * 1.5L * 1.5L * 1.5L)},
        {"x^3", -1.5, 3 * 2.25L, -9},
        {"x^0.5", 2, 0.5L / std::sqrt(2.0L), -0.25L / std::pow(2.0L, 1.5L)},
        {"x^100", 1.25, 100 * std::pow(1.25L, 99), 9900 * std::pow(1.25L, 98)},
        {"2^x", 1.5, std::pow(2.0L, 1.5L) * ln2, std::pow(2.0L, 1.5L) * ln2 * ln2},
        {"x^x", 1.5, std::pow(1.5L, 1.5L) * (std::log(1.5L) + 1),
         std::pow(1.5L, 1.5L) * ((std::log(1.5L) + 1) * (std::log(1.5L) + 1) + 1 / 1.5L)},
        {"1/x", 4, -1 / 16.0L, 2 / 64.0L},
        {"x/(1+x)", 1, 0.25L, -0.25L},
        {"nroot(x)", 8, 1 / 12.0L, -2 / (9 * 32.0L)}, // with ROOTN 3: x^(1/3)
        {"int(x)", 1.5, 0, 0},
        {"round(x)", 1.2, 0, 0},
        {"trunc(x)", 0, 0, 0},
        {"u(x)", 1, 0, 0},
        {"un(x)", 0.5, 0, 0},
        {"har(x)", 0.25, 0, 0},
        {"fac(x)", 3, 0, 0},
        {"x^2", 0, 0, 2},
        {"x^1", 0, 1, 0},
        {"a*x^2+b", 2, 12, 6}, // A = 3, B = 5: parameters hold still
        {"sin(x)^2+cos(x)^2", 0.4, 0, 0},
        {"exp(sin(x))", 0.4, std::cos(0.4L) * std::exp(std::sin(0.4L)),
         (std::cos(0.4L) * std::cos(0.4L) - std::sin(0.4L)) * std::exp(std::sin(0.4L))},
        {"5", 1, 0, 0},
    };
    Variables vars;
    vars.A = 3;
    vars.B = 5;
    vars.ROOTN = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.x));
        const Program p(c.formula);
        const Jet j = p.derivativesAt(vars, 'X', c.x);
        ASSERT_TRUE(j.hasValue && j.hasFirst && j.hasSecond);
        EXPECT_TRUE(near(j.first, c.first, 4));
        EXPECT_TRUE(near(j.second, c.second, 8));
        // The evaluator reads x from the variables, while derivativesAt takes it as an argument.
        // Setting it in a copy leaves vars the same for the next case.
        Variables at = vars;
        at.X = c.x;
        Evaluator ev(at);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(j.value), std::bit_cast<std::uint64_t>(ev.run(p)));
    }
}

// Where f has no value, or a built-in has no derivative (a jump, a corner, a vertical
// tangent), the derivative has none; f'' can be missing where f' exists.
TEST(Derivative, NoneWhereTheFunctionOrABuiltInHasNone) {
    // The three flags build on one another: no row expects a second derivative without a first, or
    // a first without a value.
    struct Case {
        const char* formula;
        double x;
        bool value, first, second;
    };
    // x^1.5 at 0 shows the flags parting: the slope 1.5*x^0.5 is 0 there, but 0.75*x^-0.5 has no
    // finite value. (-2)^x at 2 has the value 4 but no slope, since the power is undefined for
    // exponents just beside 2. sin(x)/x at 0 is a division by zero; its limit 1 is not supplied.
    // exp(89) lies past the range limit of 88.
    const Case cases[] = {
        {"abs(x)", 0, true, false, false},      {"sqrt(x)", 0, true, false, false},
        {"sqrt(x)", 1e-12, true, false, false}, // within the tolerance that reads 0
        {"asin(x)", 1, true, false, false},     {"acos(x)", -1, true, false, false},
        {"x^0.5", 0, true, false, false},       {"x^1.5", 0, true, true, false},
        {"x^-1", 0, true, false, false}, // the language's 0 for a tiny base, no slope
        {"int(x)", 2, true, false, false},      {"int(x)", -1, true, false, false},
        {"round(x)", 1.5, true, false, false},  {"trunc(x)", 2, true, false, false},
        {"u(x)", 0, true, false, false},        {"un(x)", 1, true, false, false},
        {"har(x)", 0.5, true, false, false},    {"fac(x)", 2.5, true, false, false},
        {"ln(x)", 0, false, false, false},      {"1/x", 0, false, false, false},
        {"sin(x)/x", 0, false, false, false},   {"(-2)^x", 1.5, false, false, false},
        {"(-2)^x", 2, true, false, false},      {"x+", 1, false, false, false}, // TOKENERROR
        {"x/0", 1, false, false, false},        {"exp(x)", 89, false, false, false},
        {"abs(a)", 3, true, true, true}, // A = 0: the corner does not move with x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + std::to_string(c.x));
        const Jet j = Program(c.formula).derivativesAt(Variables{}, 'X', c.x);
        EXPECT_EQ(j.hasValue, c.value);
        EXPECT_EQ(j.hasFirst, c.first);
        EXPECT_EQ(j.hasSecond, c.second);
    }
}

// By t the slope of x*t^2 is 2*x*t = 12 and the second derivative 2*x = 4; by x they are t^2 = 9
// and 0. Small whole numbers come out exactly, so plain equality will do.
TEST(Derivative, FollowsTheSweptVariableOnly) {
    Variables vars;
    vars.X = 2;
    const Program p("x*t^2");
    const Jet byT = p.derivativesAt(vars, 'T', 3);
    EXPECT_EQ(byT.first, 12);
    EXPECT_EQ(byT.second, 4);
    // T has to be set here, since the 3 above was passed as the swept value and now T is a
    // parameter held still.
    vars.T = 3;
    const Jet byX = p.derivativesAt(vars, 'X', 2);
    EXPECT_EQ(byX.first, 9);
    EXPECT_EQ(byX.second, 0);
    // Series terms have no derivative in k.
    const Jet byK = Program("k^2").derivativesAt(vars, 'K', 2);
    EXPECT_TRUE(byK.hasValue);
    EXPECT_FALSE(byK.hasFirst);
}

// Each route's numbers, bit for bit, with their flags: f' and f'' by the batch kernel (both
// builds, blocks and a partial block) against the scalar route, which gives f as
// Evaluator::run does.
TEST(Derivative, BatchRouteGivesTheScalarRoutesNumbers) {
    // The list mixes smooth formulas with ones that lose their value or slope inside the sweep:
    // poles at 0 and 1, jumps, corners, roots of negative numbers, and asin(x/4), whose ends at x
    // = -4 and 4 have vertical tangents. The constant 7 has no x at all.
    const char* formulas[] = {
        "x^3-3*x",    "sin(x)/x",           "tan(x)",       "sqrt(x)",           "abs(x-1)*x",
        "int(x)+x^2", "exp(-x^2)*cos(3*x)", "x^x",          "ln(abs(x))",        "1/(x-1)",
        "2^x+x^0.5",  "asin(x/4)",          "a*x+nroot(x)", "un(x)+har(x)+u(x)", "7"};
    std::vector<double> xs;
    // This gives 601 points from -4 to 4, steps of 8/600 that are rounded and may pass just beside
    // a special point.
    for (int i = 0; i <= 600; ++i)
        xs.push_back(-4 + i * (8.0 / 600));
    // These hit the poles, corners and jumps exactly, and 1e-12 falls within the tolerance in
    // which sqrt reads 0.
    xs.insert(xs.end(), {0.0, 1.0, 2.0, 0.5, -1.0, 4.0, 1e-12});
    Variables vars;
    vars.A = 2;
    vars.ROOTN = 3;
    // The AVX2 kernel may run only on a processor that has those instructions, so it joins the
    // list after the check.
    std::vector<BatchKernel> kernels{BatchKernel::Baseline};
    if (avx2Available()) kernels.push_back(BatchKernel::Avx2);
    for (const char* f : formulas) {
        const Program p(f);
        for (BatchKernel kernel : kernels) {
            SCOPED_TRACE(std::string(f) + (kernel == BatchKernel::Avx2 ? " (AVX2)" : " (baseline)"));
            std::vector<double> d1(xs.size()), d2(xs.size());
            std::vector<std::uint8_t> no1(xs.size()), no2(xs.size());
            std::vector<Jet> jets(xs.size());
            // The three batch calls cover the same values: one for first derivatives, one for
            // second, and one filling whole jets. All are then compared lane by lane with
            // derivativesAt.
            p.runDerivativeBatch(vars, 'X', DerivativeOrder::first, xs, d1, no1, kernel);
            p.runDerivativeBatch(vars, 'X', DerivativeOrder::second, xs, d2, no2, kernel);
            p.runJetBatch(vars, 'X', xs, jets, kernel);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const Jet s = p.derivativesAt(vars, 'X', xs[i]);
                SCOPED_TRACE(xs[i]);
                ASSERT_EQ(jets[i].hasValue, s.hasValue);
                ASSERT_EQ(jets[i].hasFirst, s.hasFirst);
                ASSERT_EQ(jets[i].hasSecond, s.hasSecond);
                // These flags have the opposite sense to those of the jet: nonzero means there is
                // no derivative.
                ASSERT_EQ(no1[i] == 0, s.hasFirst);
                ASSERT_EQ(no2[i] == 0, s.hasSecond);
                // The bits are compared whatever the flags say, so a lane without a value or
                // derivative must hold the same number on both routes. A change to what one route
                // leaves there has to be made in the other too.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(jets[i].value), std::bit_cast<std::uint64_t>(s.value));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(jets[i].first), std::bit_cast<std::uint64_t>(s.first));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(jets[i].second),
                          std::bit_cast<std::uint64_t>(s.second));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(d1[i]), std::bit_cast<std::uint64_t>(s.first));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(d2[i]), std::bit_cast<std::uint64_t>(s.second));
                Variables at = vars;
                at.X = xs[i];
                Evaluator ev(at);
                const double v = ev.run(p);
                // A value exists exactly when the evaluator raises neither error. Its number is
                // compared only then.
                ASSERT_EQ(s.hasValue, !ev.MATHERROR && !ev.TOKENERROR);
                if (s.hasValue) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(s.value), std::bit_cast<std::uint64_t>(v));
                }
            }
        }
    }
}

} // namespace
} // namespace ximo
