// A compiled Program gives exactly what PARSE gives: value bit for bit and both flags.
#include "expr/program.h"

#include "expr/evaluator.h"
#include "state/state.h"
#include "support/formula_maker.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace ximo {
namespace {

// Result of one evaluation, copied out together so that the next evaluation, which sets the same
// evaluator flags again, cannot disturb it.
struct Outcome {
    double value;
    bool token, math;
};

// Values are compared by their bits, so +0 and -0 count as different. NaN is the exception: any
// NaN matches any other, whatever its payload or sign.
void expectSame(const Outcome& parse, const Outcome& compiled) {
    EXPECT_EQ(parse.token, compiled.token);
    EXPECT_EQ(parse.math, compiled.math);
    if (std::isnan(parse.value))
        EXPECT_TRUE(std::isnan(compiled.value));
    else
        EXPECT_EQ(std::bit_cast<std::uint64_t>(parse.value), std::bit_cast<std::uint64_t>(compiled.value))
            << parse.value << " vs " << compiled.value;
}

// Tally of outcomes; each evaluation lands in exactly one counter.
struct Mix {
    int clean = 0, token = 0, math = 0;
};

// Runs the formula by both routes at each x. The program is compiled once, before the loop, so the
// later x values also check that an earlier run leaves nothing behind in it.
void compare(State& s, const std::string& formula, const std::vector<double>& xs, Mix* mix = nullptr) {
    SCOPED_TRACE("formula \"" + formula + "\"");
    Evaluator ev(s);
    Program program(formula);
    for (double x : xs) {
        SCOPED_TRACE("x = " + std::to_string(x));
        // run() takes no x argument, so the compiled route gets x through the state. T differs
        // from X for nonzero x, so mixing up the two variables would show.
        s.X = x;
        s.T = x / 2;
        // Braced initializers are evaluated left to right, so the flags are read after PARSE has
        // set them; parentheses would not guarantee that order.
        Outcome p{ev.PARSE(formula, x), ev.TOKENERROR, ev.MATHERROR};
        Outcome c{ev.run(program), ev.TOKENERROR, ev.MATHERROR};
        expectSame(p, c);
        if (mix) {
            // A result with both flags set counts as a token error only.
            if (p.token)
                ++mix->token;
            else if (p.math)
                ++mix->math;
            else
                ++mix->clean;
        }
    }
}

// The extremes push powers out of range: 1e300 squared overflows a double and 1e-300 squared
// underflows to zero. 1e9 + 0.5 is exact in a double, so it is a large non-integer.
const std::vector<double> sampleXs = {0,     1e-10, -1e-10, 1,      -1,  2,        -2,
                                      0.5,   -0.5,  3.7,    -3.7,   100, -100,     1e10,
                                      -1e10, 1e300, -1e300, 1e-300, 89,  1e9 + 0.5};

TEST(Program, AgreesWithParseOnFixedCases) {
    State s;
    s.A = 1.5;
    s.B = -2;
    s.C = 0.5;
    s.D = 3;
    s.ROOTN = 3;
    // Malformed formulas belong here too: no particular result is expected, only the same one from
    // both routes.
    for (const char* f : {"1+2*3",
                          "2^3^2",
                          "-x^2",
                          "(-x)^2",
                          "(-x^2)",
                          "-2^2",
                          "(-2^2)",
                          "x*-3",
                          "2*-x",
                          "x^-2",
                          "x^-t",
                          "1-(-x)",
                          "X*(-X)+(-X^2)",
                          "--3",
                          "(--3)",
                          "1E1234",
                          "1.2.3",
                          "2E",
                          "2*E",
                          "SINX",
                          "",
                          "  ",
                          "x:x",
                          "1/0)",
                          "x/0)",
                          "ln(x))",
                          "0^0",
                          "10^38",
                          "10^39",
                          "x^38",
                          "x^3",
                          "x^2",
                          "x^-1",
                          "(-2)^x",
                          "x^x",
                          "fac(x)",
                          "nroot(x)",
                          "n",
                          "a*x^3+b*x^2+c*x+d",
                          "sin(p*x)/x",
                          "sqrt(abs(x))*cos(3*x)",
                          "exp(-x^2/2)/sqrt(2*p)",
                          "ln(x^2+1)",
                          "tan(x)",
                          "x^2-2",
                          "sin(x)^2+cos(x)^2",
                          "x^2000",
                          "x^-2000",
                          "(-x)^2000000001",
                          "x^1E10",
                          "round(x)",
                          "trunc(x)",
                          "u(x)",
                          "asin(x)",
                          "acos(x/100)",
                          "sqr(x)",
                          "exp(x)",
                          "log(x)",
                          "1/(x-x)",
                          "(fac(171)-fac(171))^x",
                          "x^(fac(171)-fac(171))",
                          "0.5^200",
                          "ln(0)+x",
                          "ln(0))+x"})
        compare(s, f, sampleXs);
}

TEST(Program, AgreesWithParseOnRandomFormulas) {
    FormulaMaker maker(20261215);
    std::mt19937 rng(7);
    // Maps a 32-bit draw to [-3, 3); a draw of 2^31 gives 0. The standard fixes the engine's
    // output but not that of its distributions.
    auto param = [](std::mt19937& r) { return -3 + 6 * (r() / 4294967296.0); }; // the same everywhere
    Mix mix;
    for (int i = 0; i < 4000; ++i) {
        State s;
        s.A = param(rng);
        s.B = param(rng);
        s.C = param(rng);
        s.D = param(rng);
        s.E = param(rng);
        s.F = param(rng);
        s.K = i % 7 - 2;
        // Cycles through -1 to 3, with 0.5 added at every third i: i = 0 gives -0.5, i = 1 gives
        // 0, i = 3 gives 2.5.
        s.ROOTN = (i % 5) - 1 + (i % 3 == 0 ? 0.5 : 0);
        std::string f = maker.make();
        compare(s, f, {0, 1e-10, -1e-10, 1, -1, 2.5, -3, 0.5, 1e10, -1e300, param(rng)}, &mix);
        // Stops at the first formula that differs; the share checks below then run on partial
        // counts.
        if (::testing::Test::HasFailure()) break;
    }
    // The maker must exercise all three outcomes, or the comparison proves little.
    int all = mix.clean + mix.token + mix.math;
    EXPECT_GT(mix.clean, all / 5);
    EXPECT_GT(mix.token, all / 10);
    EXPECT_GT(mix.math, all / 10);
}

TEST(Program, ParameterChangesAreSeenAtRunTime) {
    State s;
    Evaluator ev(s);
    // Compiled before A, X and ROOTN are assigned, so the results below depend on run() reading
    // them from the state each time.
    Program p("a*x+nroot(8)");
    s.A = 2;
    s.X = 3;
    s.ROOTN = 3;
    // 2*3 plus the cube root of 8 is 8; the tolerance admits the double just below 8, about
    // 8.9e-16 away.
    EXPECT_NEAR(ev.run(p), 8, 1e-15);
    s.A = -1;
    s.ROOTN = 0;
    ev.run(p);
    EXPECT_TRUE(ev.MATHERROR);
    s.ROOTN = 1;
    // -1*3 plus the first root of 8 is 5. The preceding run left MATHERROR set, so run() itself
    // must clear it.
    EXPECT_EQ(ev.run(p), 5);
    EXPECT_FALSE(ev.MATHERROR);
}

} // namespace
} // namespace ximo
