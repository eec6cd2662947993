// Tangent, normal and secant lines and the equations the readout shows.
#include "calculus/tangent.h"
#include "expr/program.h"
#include "state/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ximo {
namespace {

// Both terms are rounded to four decimals first, and a term that rounds to zero is dropped:
// intercept -0.00004 leaves "y = 1.0000x", slope 0.00004 leaves only the intercept. When both
// vanish, "y = 0.0000" remains, without a minus. Negative numbers carry U+2212, not the ASCII
// hyphen.
TEST(Tangent, Equations) {
    struct Case {
        double slope, intercept;
        const char* text;
    } cases[] = {
        {2, -1, "y = 2.0000x \u2212 1.0000"},
        {-0.5, 1.5, "y = \u22120.5000x + 1.5000"},
        {1, 0, "y = 1.0000x"},
        {1, -0.00004, "y = 1.0000x"},
        {0.00004, -2, "y = \u22122.0000"},
        {-0.00004, 0, "y = 0.0000"},
        {0, -0.00004, "y = 0.0000"},
        {-3, 0.00005, "y = \u22123.0000x + 0.0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineEquation(c.slope, c.intercept), c.text) << c.slope << " " << c.intercept;
    EXPECT_EQ(verticalEquation(-1), "x = \u22121.0000");
}

TEST(Tangent, AtAPoint) {
    struct Case {
        const char* formula;
        double x;
        const char* tangent;
        const char* normal;
    } cases[] = {
        {"x^2", 1, "y = 2.0000x \u2212 1.0000", "y = \u22120.5000x + 1.5000"},
        {"x^3-3*x", 1, "y = \u22122.0000", "x = 1.0000"},
        {"sin(x)", 0, "y = 1.0000x", "y = \u22121.0000x"},
        {"a*x", 2, "y = 3.0000x", "y = \u22120.3333x + 6.6667"},
    };
    // With a = 3, a*x at 2 has the value 6, so the normal has slope -1/3 and intercept 6 + 2/3 =
    // 6.6667.
    Variables vars;
    vars.A = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const TangentLine t = tangentAt(Program(c.formula), vars, c.x);
        ASSERT_TRUE(t.ok) << t.failure;
        EXPECT_EQ(t.equation, c.tangent);
        EXPECT_EQ(t.normalEquation, c.normal);
    }
    // None of these has a tangent at 0: a corner, a vertical slope, no value, a jump, and a
    // formula that is incomplete. Each must give a reason too.
    for (const char* corner : {"abs(x)", "sqrt(x)", "ln(x)", "int(x)", "x+"}) {
        const TangentLine t = tangentAt(Program(corner), vars, 0);
        EXPECT_FALSE(t.ok) << corner;
        EXPECT_FALSE(t.failure.empty()) << corner;
    }
}

// The difference quotient goes to the exact derivative as h shrinks, from either side.
TEST(Tangent, SecantTurnsIntoTheTangent) {
    for (const char* f : {"x^3-3*x", "sin(x)", "exp(x)"}) {
        SCOPED_TRACE(f);
        const Program p(f);
        for (double sign : {1.0, -1.0}) {
            // Infinity lets the first gap pass; after that each gap must be smaller than the one
            // before.
            double last = HUGE_VAL;
            for (double h = 1; h >= 1e-6; h /= 10) {
                const SecantLine s = secantAt(p, Variables{}, 0.5, sign * h);
                ASSERT_TRUE(s.ok) << s.failure;
                ASSERT_TRUE(s.hasDerivative);
                const double gap = std::fabs(s.quotient - s.derivative);
                EXPECT_LT(gap, last) << h;
                // For x^3-3*x at 0.5 the gap is |1.5h + h^2|, so 2.5 at h = 1, well under the
                // bound of 10.
                EXPECT_LT(gap, 10 * h) << h;
                last = gap;
            }
        }
    }
    const Program p("x^2");
    EXPECT_FALSE(secantAt(p, Variables{}, 1, 0).ok);
    EXPECT_FALSE(secantAt(p, Variables{}, 1, NAN).ok);
    EXPECT_FALSE(secantAt(p, Variables{}, 1, 0.5, -2, 1.2).ok); // x + h outside the window
    EXPECT_TRUE(secantAt(p, Variables{}, 1, 0.2, -2, 1.2).ok);
    EXPECT_FALSE(secantAt(Program("1/(x-1.5)"), Variables{}, 1, 0.5).ok);
    // The slope is (2.25 - 1) / 0.5 = 2.5, and the line through (1, 1) then meets the y axis at 1
    // - 2.5 = -1.5.
    const SecantLine s = secantAt(p, Variables{}, 1, 0.5);
    EXPECT_DOUBLE_EQ(s.quotient, 2.5);
    EXPECT_EQ(s.equation, "y = 2.5000x \u2212 1.5000");
}

} // namespace
} // namespace ximo
