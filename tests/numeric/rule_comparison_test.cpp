// The integration rules compared: values as FILLRECT gives them, errors against GSL's
// reference, observed orders, failures of the reference, and the error plot.
#include "numeric/rule_comparison.h"

#include "codecs/gsl_quadrature.h"
#include "numeric/error_plot.h"
#include "numeric/integrals.h"
#include "plot/null_canvas.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ximo {
namespace {

// Compares five integration rules at n, 2n, 4n and 8n subintervals with a Gauss-Kronrod reference.
// integration builds the State, compareRules fills in values, errors and observed orders, and
// comparisonLines and drawErrorPlot present them. The tests recompute the rule values through
// FILLRECT, check known orders of convergence, and follow a failed reference through to the table
// and the plot.
State integration(const char* formula, double a, double b, std::int32_t n) {
    State s;
    s.CHOICE = '5';
    s.SFUNC = formula;
    s.DMINX = a;
    s.DMAXX = b;
    s.SUB = n;
    return s;
}

// Refused input gives an empty optional. EXPECT records that and value_or still returns a usable
// object, since ASSERT cannot be used in a function that returns a value.
RuleComparison compare(const State& s) {
    const auto c = compareRules(s, &gaussKronrodIntegral);
    EXPECT_TRUE(c.has_value());
    return c.value_or(RuleComparison{});
}

// The order matters: the names index c.rules, and the same positions added to '1' give the
// AREACHOICE characters.
enum Rule { left, right, mid, trapezoid, simpson };

TEST(RuleComparison, SquareOnZeroToTwoWithTen) {
    const RuleComparison c = compare(integration("x^2", 0, 2, 10));
    ASSERT_TRUE(c.reference.ok) << c.reference.failure;
    EXPECT_NEAR(c.reference.value, 8.0 / 3, 1e-13);
    EXPECT_LT(c.reference.errorEstimate, 1e-10);
    EXPECT_LT(std::fabs(c.rules[simpson].errors[0]), 1e-12); // exact for a parabola, up to rounding
    // The order is how often the error halves when n doubles. For left end points it falls from
    // 0.3867 at 10 to 0.1967 at 20, a ratio of 1.97, whose base 2 logarithm is 0.98.
    struct Case {
        Rule rule;
        double order, within;
    } cases[] = {{left, 1, 0.1}, {right, 1, 0.1}, {mid, 2, 0.05}, {trapezoid, 2, 0.05}};
    for (const Case& k : cases) {
        SCOPED_TRACE(c.rules[k.rule].name);
        for (double order : c.rules[k.rule].orders)
            EXPECT_NEAR(order, k.order, k.within);
    }
    // Simpson's errors are below what the reference resolves: no order is claimed.
    for (double order : c.rules[simpson].orders)
        EXPECT_TRUE(std::isnan(order));
    EXPECT_EQ(c.rules[trapezoid].counts, (std::array<std::int32_t, 4>{10, 20, 40, 80}));
}

TEST(RuleComparison, SimpsonIsFourthOrderForSine) {
    const RuleComparison c = compare(integration("sin(x)", 0, M_PI, 10));
    ASSERT_TRUE(c.reference.ok);
    EXPECT_NEAR(c.reference.value, 2, 1e-13);
    for (double order : c.rules[simpson].orders)
        EXPECT_NEAR(order, 4, 0.1);
}

TEST(RuleComparison, ValuesAreFillrectsAndTheStateIsLeftAlone) {
    State s = integration("exp(x)*sin(3*x)", -1, 2, 7);
    s.PCOLOR = 0x123456; // the trapezoids would reset it
    const RuleComparison c = compare(s);
    EXPECT_EQ(s.SUB, 7);
    EXPECT_EQ(s.PCOLOR, 0x123456u);
    for (std::size_t r = 0; r < comparedRules; ++r)
        for (std::size_t k = 0; k < comparedCounts; ++k) {
            // A fresh copy for each count, because FILLRECT may raise SUB and reset the colours.
            State direct = s;
            direct.AREACHOICE = static_cast<char>('1' + r);
            // Shifting doubles the count each time: 7, 14, 28, 56.
            direct.SUB = 7 << k;
            Evaluator ev(direct);
            NullCanvas canvas;
            // Exact equality is intended: the comparison has to give the same double as a direct
            // FILLRECT run, not merely a close one.
            EXPECT_EQ(c.rules[r].values[k], FILLRECT(direct, ev, canvas).integral) << r << " " << k;
            // SUB is read after the call, so for Simpson's rule it holds the raised count, 8 in
            // place of 7.
            EXPECT_EQ(c.rules[r].counts[k], direct.SUB);
        }
    // Simpson raised the odd n; its first order still compares like with like.
    EXPECT_EQ(c.rules[simpson].counts[0], 8);
    // orders[2] compares 28 with 56 subintervals, both even and so not raised.
    EXPECT_NEAR(c.rules[simpson].orders[2], 4, 0.1);
}

TEST(RuleComparison, ReferenceFailuresLeaveTheValuesAlone) {
    struct Case {
        const char* formula;
        double a, b;
        const char* says;
    } cases[] = {
        {"1/x", -1, 1, "has no value at x = 0 "},                         // the pole at a sampled point
        {"sqrt(x)", -1, 1, "has no value at x = -0."},                    // a domain error inside
        {"1/x", 0, 1, "the integral does not converge on this interval"}, // diverges at the end point
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.formula);
        const RuleComparison c = compare(integration(k.formula, k.a, k.b, 10));
        EXPECT_FALSE(c.reference.ok);
        EXPECT_NE(c.reference.failure.find(k.says), std::string::npos) << c.reference.failure;
        EXPECT_TRUE(std::isnan(c.rules[left].errors[0]));
        // Midpoints of 80 subintervals on [-1, 1] lie at odd multiples of 0.0125, so none of them
        // hits the pole of 1/x at 0.
        EXPECT_TRUE(std::isfinite(c.rules[mid].values[3]));
        const auto lines = comparisonLines(c);
        EXPECT_EQ(lines[1], c.reference.failure);
        EXPECT_EQ(lines[3].substr(0, 12), "Value at n =");
    }
}

TEST(RuleComparison, NotesSayWhatTheRulesDid) {
    // Which rules a note names depends on where the bad node lies. With n = 10 the point 0.5 is an
    // inner node, shared by four rules, while midpoints sit at 0.05, 0.15 and so on and miss it.
    // At x = 0 right end points miss it too, and at x = 1 left end points do.
    struct Case {
        const char* formula;
        double a, b;
        std::int32_t n;
        const char* note; // two lines
        const char* more;
    } cases[] = {
        // The rules count f as 0 where it has no value; the quadrature never samples an end.
        {"ln(x)", 0, 1, 10, "f(x) has no value at the node x = 0:",
         "  Left end points, Trapezoids and Simpson's rule count f there as 0."},
        {"1/(x-0.5)", 0, 1, 10, "f(x) has no value at the node x = 0.5:",
         "  Left end points, Right end points, Trapezoids and Simpson's rule count f there as 0."},
        {"1/(x-1)", 0, 1, 10, "f(x) has no value at the node x = 1:",
         "  Right end points, Trapezoids and Simpson's rule count f there as 0."},
        // Simpson's rule raises an odd n: its counts and its first order say so.
        {"x^2", 0, 2, 5, "* Simpson's rule needs an even count: its values are at 6, 10, 20 and 40",
         "  subintervals, so its first order compares 6 with 10, not n with 2n."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.formula);
        const auto lines = comparisonLines(compare(integration(k.formula, k.a, k.b, k.n)));
        // The whole line has to match. The second half of the note is then expected directly
        // below, which is why the iterator after the match is checked before it is read.
        const auto at = std::find(lines.begin(), lines.end(), k.note);
        ASSERT_NE(at, lines.end()) << ::testing::PrintToString(lines);
        ASSERT_NE(at + 1, lines.end());
        EXPECT_EQ(*(at + 1), k.more);
    }
    const auto odd = comparisonLines(compare(integration("x^2", 0, 2, 5)));
    EXPECT_EQ(odd[8].substr(0, 24), "Simpson's rule *       6");
    // Where f has a value at every node there is no such note.
    for (const auto& line : comparisonLines(compare(integration("x^2", 0, 2, 10))))
        EXPECT_EQ(line.find("has no value"), std::string::npos) << line;
}

TEST(RuleComparison, AZeroPrintsWithoutASign) {
    RuleComparison c = compare(integration("x", -1, 1, 2));
    // Signed zeros are planted by hand, so the test does not depend on how the sums happen to
    // round.
    c.rules[mid].values[0] = -0.0;
    c.rules[mid].errors[0] = -0.0;
    c.rules[trapezoid].values[0] = -1e-17; // rounds to 0 at ten decimals
    const auto lines = comparisonLines(c);
    // The actual text from column 53 on is appended to the expected one, so only the name, count,
    // value and error are compared and the orders are left open.
    EXPECT_EQ(lines[6], "Midpoints              2     0.0000000000   0.000E+00" + lines[6].substr(53))
        << lines[6];
    EXPECT_EQ(lines[7].substr(0, 41), "Trapezoids             2     0.0000000000");
    // A failed reference switches to the table of values, which formats its numbers separately and
    // must drop the sign as well.
    c.reference.ok = false;
    for (const auto& line : comparisonLines(c))
        EXPECT_EQ(line.find("-0.0000000000"), std::string::npos) << line;
}

TEST(RuleComparison, CountsOutsideOneToTwoThousandAreRefused) {
    for (std::int32_t n : {0, -4, 2001})
        EXPECT_FALSE(compareRules(integration("x", 0, 1, n), &gaussKronrodIntegral));
    // The limit applies to n itself: 2000 is accepted although the finest comparison then uses
    // 16000 subintervals.
    EXPECT_TRUE(compareRules(integration("x", 0, 1, 2000), &gaussKronrodIntegral));
}

TEST(RuleComparison, ReferenceOnReversedAndEmptyIntervals) {
    const RealFunction square = [](double x) { return x * x; };
    // Swapped limits change the sign, so 8/3 becomes -8/3. Equal limits succeed with exactly 0,
    // and an infinite limit is reported as a failure.
    const ReferenceIntegral back = gaussKronrodIntegral(square, 2, 0);
    ASSERT_TRUE(back.ok);
    EXPECT_NEAR(back.value, -8.0 / 3, 1e-13);
    const ReferenceIntegral none = gaussKronrodIntegral(square, 1, 1);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.value, 0);
    EXPECT_FALSE(gaussKronrodIntegral(square, 0, INFINITY).ok);
}

TEST(RuleComparison, TableLines) {
    const auto lines = comparisonLines(compare(integration("x^2", 0, 2, 10)));
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], "f(x) = x^2 on [0, 2], n = 10");
    // 36 characters of label and 16 of value; whatever follows them on the line is left unchecked.
    EXPECT_EQ(lines[1].substr(0, 52), "Reference (adaptive Gauss-Kronrod): 2.66666666666667");
    EXPECT_EQ(lines[3], "Rule                   n            Value       Error   order n>2n  2n>4n  4n>8n");
    // The step is 0.2, so the sum is 0.2 * 0.04 * (0 + 1 + 4 + ... + 81) = 0.008 * 285 = 2.28,
    // which is 0.3867 short of 8/3.
    EXPECT_EQ(lines[4], "Left end points       10     2.2800000000  -3.867E-01       0.98   0.99   0.99");
    EXPECT_EQ(lines[8], "Simpson's rule        10     2.6666666667   0.000E+00          -      -      -");
    EXPECT_EQ(lines[10], "|error| at n =             10         20         40         80");
    // Second order in figures: doubling n divides the error by four, from 6.67E-03 to 1.67E-03 and
    // onwards.
    EXPECT_EQ(lines[13], "Midpoints           6.67E-03  1.67E-03  4.17E-04  1.04E-04");
}

TEST(ErrorPlot, OneLinePerRuleWithoutZeroErrors) {
    const RuleComparison c = compare(integration("x^2", 0, 2, 10));
    testing::RecordingCanvas canvas(640, 300);
    drawErrorPlot(c, canvas);
    const auto texts = canvas.texts();
    for (const RuleResult& r : c.rules)
        EXPECT_NE(std::find(texts.begin(), texts.end(), r.name), texts.end());
    // Four markers for each rule with non-zero errors; Simpson's three zeros leave one.
    std::size_t markers = 0;
    // Markers are recognised by their size of 7 by 7 pixels, which sets them apart from other
    // filled rectangles.
    for (const auto& op : canvas.opsOf(testing::RecordingCanvas::Kind::FillRect))
        if (op.rect.width() == 7 && op.rect.height() == 7) ++markers;
    EXPECT_EQ(markers, 4u * 4 + 1);
    // Both ends of every line segment have to stay on the canvas, including those for very small
    // errors.
    for (const auto& seg : canvas.segments())
        for (const Point& p : seg.points) {
            EXPECT_GE(p.x, 0);
            EXPECT_LT(p.x, 640);
            EXPECT_GE(p.y, 0);
            EXPECT_LT(p.y, 300);
        }

    testing::RecordingCanvas empty(640, 300);
    // The pole at 0 makes the reference fail, so the plot has to say so in words.
    drawErrorPlot(compare(integration("1/x", -1, 1, 10)), empty);
    const auto said = empty.texts();
    EXPECT_NE(std::find(said.begin(), said.end(), "No reference value: no errors to plot."), said.end());
}

} // namespace
} // namespace ximo
