// Newton-Raphson basins: the zeros each start value reaches, runs, the early stop, the strip.
#include "numeric/newton_basins.h"

#include "numeric/newton.h"
#include "plot/formula.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ximo {
namespace {

// Runs Newton-Raphson from evenly spaced starts and checks which zero each one reaches. evenStarts
// makes the starts, newtonBasins groups neighbours with the same outcome into runs, and basinLines
// and drawBasinStrip turn the result into a listing and a coloured strip. A run's zero is an index
// into the ascending list of zeros, or noZero. The early stop is compared directly with full
// newtonIterate runs.
struct BasinsTest : ::testing::Test {
    Basins run(const char* formula, double from, double to, std::int32_t columns) {
        s.SFUNC = formula;
        return newtonBasins(s, ev, evenStarts(from, to, columns));
    }
    State s;
    Evaluator ev{s};
};

TEST_F(BasinsTest, CubeMinusXOnMinusTwoToTwo) {
    const Basins b = run("x^3-x", -2, 2, 4001); // starts 0.001 apart
    ASSERT_EQ(b.zeros.size(), 3u);
    EXPECT_NEAR(b.zeros[0], -1, 1e-9);
    EXPECT_NEAR(b.zeros[1], 0, 1e-9);
    EXPECT_NEAR(b.zeros[2], 1, 1e-9);

    // The outer runs reach the nearer outer zero, the middle run reaches 0, each edge within a column
    // of the derivative's zeros ±1/√3 and the two-cycle ±1/√5.
    const BasinRun& first = b.runs.front();
    const BasinRun& last = b.runs.back();
    EXPECT_EQ(first.zero, 0);
    EXPECT_EQ(last.zero, 2);
    EXPECT_NEAR(first.to, -1 / std::sqrt(3.0), 0.002);
    EXPECT_NEAR(last.from, 1 / std::sqrt(3.0), 0.002);
    // The 1 is an index, not a position: zeros[1] is the zero at x = 0.
    const auto middle =
        std::find_if(b.runs.begin(), b.runs.end(), [](const BasinRun& r) { return r.zero == 1; });
    ASSERT_NE(middle, b.runs.end());
    EXPECT_NEAR(middle->from, -1 / std::sqrt(5.0), 0.002);
    EXPECT_NEAR(middle->to, 1 / std::sqrt(5.0), 0.002);

    // Mixed on each side: between 0.44 and 0.58 both outer zeros, in alternating runs, mirrored.
    int leftRuns = 0, rightRuns = 0;
    bool leftSees[3] = {}, rightSees[3] = {};
    for (const BasinRun& r : b.runs) {
        // 0.44 lies just below 1/√5 = 0.447 and 0.58 just above 1/√3 = 0.577. These bounds shut
        // out the wide middle and outer runs and leave the narrow alternating ones between them.
        if (r.from > 0.44 && r.to < 0.58) ++rightRuns, rightSees[r.zero] = true;
        if (r.to < -0.44 && r.from > -0.58) ++leftRuns, leftSees[r.zero] = true;
    }
    EXPECT_GE(rightRuns, 3);
    EXPECT_EQ(leftRuns, rightRuns);
    EXPECT_TRUE(rightSees[0] && rightSees[2] && leftSees[0] && leftSees[2]);
    // The function is odd, so run i from the left mirrors run i from the right, and the outer
    // zeros swap indices: 0 becomes 2, and 1 stays 1.
    for (std::size_t i = 0; i < b.runs.size(); ++i) {
        const BasinRun& r = b.runs[i];
        const BasinRun& mirror = b.runs[b.runs.size() - 1 - i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.from, -mirror.to, 1e-9);
        EXPECT_EQ(r.zero, 2 - mirror.zero);
    }
}

TEST_F(BasinsTest, TheEarlyStopGivesTheFullRunsVerdict) {
    // Cycles (x^3-2x+2 from 0 cycles 0, 1, 0, ...), divergence (x^(1/3) overshoots), flat
    // steps, no real zero, and plain convergence.
    const char* formulas[] = {"x^3-2*x+2", "nroot(x,3)", "x^3-x", "x*x+1", "atan(x)", "5"};
    for (const char* formula : formulas) {
        s.SFUNC = formula;
        Formula f(ev, s.SFUNC);
        // The formula reads its variable from the State, so X has to be set before each
        // evaluation.
        auto value = [&](double at) {
            s.X = at;
            return f();
        };
        for (double x : evenStarts(-3, 3, 61)) {
            SCOPED_TRACE(std::string(formula) + " from " + std::to_string(x));
            const NewtonOutcome full = newtonIterate(value, x, [](double) {});
            const NewtonOutcome quick = newtonIterate(
                value, x, [](double) {}, true);
            // The last iterate has to agree only after convergence, since a run cut short may stop
            // on a different iterate than the full one. The step count may be smaller but never
            // larger.
            EXPECT_EQ(quick.converged, full.converged);
            if (full.converged) {
                EXPECT_EQ(quick.last, full.last);
            }
            EXPECT_LE(quick.steps, full.steps);
        }
    }
}

TEST_F(BasinsTest, NoConvergenceIsGreyAndZerosWithinTheToleranceMerge) {
    const Basins none = run("x*x+1", -1, 1, 5);
    EXPECT_TRUE(none.zeros.empty());
    // Five neighbouring starts with the same outcome collapse into a single run.
    ASSERT_EQ(none.runs.size(), 1u);
    EXPECT_EQ(none.runs[0].zero, noZero);
    EXPECT_EQ(basinColor(noZero), 0x808080u);

    // Every start of a steep line reaches its zero to within rounding: one zero.
    const Basins line = run("1000*x-1", -50, 50, 101);
    ASSERT_EQ(line.zeros.size(), 1u);
    EXPECT_EQ(line.runs.size(), 1u);
}

TEST_F(BasinsTest, EvenStarts) {
    EXPECT_EQ(evenStarts(0, 1, 0), std::vector<double>{});
    // A single start sits at the lower end; with more, both ends are included, so five over [-2,
    // 2] are 1 apart.
    EXPECT_EQ(evenStarts(0, 1, 1), std::vector<double>{0});
    EXPECT_EQ(evenStarts(-2, 2, 5), (std::vector<double>{-2, -1, 0, 1, 2}));
}

TEST_F(BasinsTest, NoZeroSaysWhy) {
    struct Case {
        const char* formula;
        double start;
        const char* why;
    } cases[] = {
        {"5", 0, "none: the difference quotient was 0"},
        {"x^3-2*x+2", 0, "none: a cycle of period 2"}, // 0, 1, 0, ...
        {"1E300*x*x*x*x", 1E100, "none: the iterates left the number range"},
        {"x*x+1", 0.5, "none: the iteration limit"},
    };
    // Equal ends and one column try exactly one start, so the last line describes that run. From
    // 0, x^3-2*x+2 has value 2 and slope -2, which leads to 1; there value 1 and slope 1 lead back
    // to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto lines = basinLines(run(c.formula, c.start, c.start, 1));
        const std::string& last = lines.back();
        // Without this guard a line shorter than the reason would make the unsigned subtraction
        // wrap and substr throw.
        ASSERT_GE(last.size(), std::string(c.why).size());
        EXPECT_EQ(last.substr(last.size() - std::string(c.why).size()), c.why) << last;
    }
}

// Runs that end a hair below 0 are shown as 0 in the listing and the legend alike.
TEST_F(BasinsTest, AZeroWithinTheToleranceOfZeroIsWrittenAsZero) {
    const Basins b = run("x^3-x", -0.3, 0.3, 7);
    const std::vector<std::string> expected{
        "Zeros found: 1",
        "       1      0.00000000",
        "",
        "           from              to            zero",
        "    -0.30000000      0.30000000      0.00000000",
    };
    EXPECT_EQ(basinLines(b), expected);
    // Seven pixels wide for the seven starts, one column per start.
    testing::RecordingCanvas image1(7, 60);
    drawBasinStrip(b, image1);
    EXPECT_EQ(image1.texts(), std::vector<std::string>{"x = 0.00000000"});
}

TEST_F(BasinsTest, LinesStripAndLegend) {
    // Newton-Raphson on atan overshoots and diverges from beyond about 1.39.
    const Basins b = run("atan(x)", -2, 2, 5);
    const std::vector<std::string> expected{
        "Zeros found: 1",
        "       1      0.00000000",
        "",
        "           from              to            zero",
        "    -2.00000000     -2.00000000            none: the difference quotient was 0",
        "    -1.00000000      1.00000000      0.00000000",
        "     2.00000000      2.00000000            none: the difference quotient was 0",
    };
    EXPECT_EQ(basinLines(b), expected);

    testing::RecordingCanvas image1(5, 60);
    drawBasinStrip(b, image1);
    const Color strip[] = {basinColor(noZero), basinColor(0), basinColor(0), basinColor(0),
                           basinColor(noZero)};
    // Rows 59 and 48 are both checked to show that the strip has height and keeps its colour from
    // one row to the other. The legend names each outcome once, although noZero appears at both
    // ends.
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image1.pixel(x, 59), strip[x]);
        EXPECT_EQ(image1.pixel(x, 48), strip[x]);
    }
    EXPECT_EQ(image1.texts(), (std::vector<std::string>{"x = 0.00000000", "no convergence"}));
}

} // namespace
} // namespace ximo
