// Trace: values computed as `ximo eval` computes them, the nearest points of polar curves and
// data, steps along a curve, undefined points, and the round of Tab through the record.
#include "graph/trace.h"
#include "plot/plot_surface.h"
#include "support/batch_run.h"
#include "support/plot_states.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

using namespace ximo;

namespace {
// Makes an entry as if it had been drawn from s, then replaces the mode and formula in the entry's
// own copy. The tests pass s to the trace calls as well, for the window, so the two can be given
// different ranges.
DrawnEntry curve(const State& s, const char* formula, char mode = modes::rectangular) {
    DrawnEntry e;
    e.state = drawnStateOf(s);
    e.state.CHOICE = mode;
    e.state.SFUNC = formula;
    return e;
}
// 17 significant digits bring a double back unchanged when the text is parsed, so eval computes at
// exactly the x of the trace. The longest such text, with sign and exponent, is well under 40
// characters.
std::string exactText(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}
} // namespace

TEST(Trace, FunctionValuesAreThoseOfEval) {
    const State s = ximo::testing::rectangularState();
    for (const char* formula : {"sin(p*x)/x", "x^3-2*x", "exp(x)*ln(x+6)", "sqrt(x+5)"}) {
        for (int px : {0, 57, 298, 411, 594}) {
            SCOPED_TRACE(std::string(formula) + " at " + std::to_string(px));
            const auto p = traceNear(s, curve(s, formula), px, 100);
            ASSERT_TRUE(p);
            // For a function the pointer's column alone fixes x; the row of 100 is arbitrary.
            EXPECT_EQ(p->x, UNSHAPE(s, px, 100).x);
            const auto eval = ximo::testing::runBatch({"eval", formula, "--x", exactText(p->x)});
            // Checked first because std::stod throws on output that is not a number, which would
            // hide the error text of eval.
            ASSERT_EQ(eval.code, 0) << eval.err;
            // Compared exactly, without a tolerance: a trace that computed its value in some
            // slightly different way would fail here.
            EXPECT_EQ(p->y, std::stod(eval.out));
            EXPECT_TRUE(p->defined);
        }
    }
}

TEST(Trace, UndefinedWhereTheFormulaHasNoValue) {
    const State s = ximo::testing::rectangularState();
    const DrawnEntry root = curve(s, "sqrt(x)");
    const auto p = traceNear(s, root, 10, 10); // x < 0
    // A point is still returned where the formula has no value, so the pointer keeps its x. The
    // defined flag tells the cases apart, and the readout writes "undefined" in place of a number.
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->defined);
    EXPECT_NE(traceReadout(root, *p).find("y=undefined"), std::string::npos);
}

TEST(Trace, TheReadoutNamesTheCurveAndShowsTheDigitsAskedFor) {
    const State s = ximo::testing::rectangularState();
    // The "0" only fills the formula argument: a parametric entry is named after XFUNC and YFUNC.
    DrawnEntry parametric = curve(s, "0", modes::parametric);
    parametric.state.XFUNC = "cos(t)";
    parametric.state.YFUNC = "sin(2*t)";
    DrawnEntry data;
    data.kind = DrawnKind::DataPlot;
    data.points = {{1, 2}};
    const std::pair<DrawnEntry, const char*> names[] = {
        {curve(s, "x^2"), "Y= x^2"},
        {curve(s, "2*sin(t)", modes::polar), "R= 2*sin(t)"},
        {parametric, "X= cos(t) ;    Y= sin(2*t)"},
        {curve(s, "x/3", modes::integrals), "Y= x/3"},
        {data, "Data"},
    };
    for (const auto& [e, name] : names)
        EXPECT_EQ(traceName(e), name);
    // x/3 mostly has endless decimals, so the short and the long readout really differ.
    const DrawnEntry third = curve(s, "x/3");
    const TracePoint p = *traceNear(s, third, 298, 10);
    EXPECT_EQ(traceReadout(third, p),
              " x=" + fixedText(p.x, 6, 4, lowerWords) + " , y=" + fixedText(p.y, 6, 4, lowerWords));
    EXPECT_EQ(traceReadout(third, p, 15), " x=" + generalText(p.x, 15) + " , y=" + generalText(p.y, 15));
}

TEST(Trace, StepsGoByTheStepWithinTheRange) {
    const State s = ximo::testing::rectangularState();
    const DrawnEntry e = curve(s, "x^2");
    TracePoint p = *traceNear(s, e, 298, 10);
    const TracePoint q = traceStep(s, e, p, 3);
    // The step may be added repeatedly or multiplied, so the last bits of x are left open. The y
    // below must match exactly, as it belongs to the x actually reached.
    EXPECT_DOUBLE_EQ(q.x, p.x + 3 * s.STEP);
    EXPECT_EQ(q.y, q.x * q.x);
    EXPECT_EQ(traceStep(s, e, p, 1000).x, 5); // not past the end of the range
    EXPECT_EQ(traceStep(s, e, p, -1000).x, -5);
    DrawnEntry terms = e;
    // The same curve taken as a sequence has points only at whole numbers: the trace lands on one
    // near the pointer, and a step is 1 instead of STEP.
    terms.sequence = SequenceOptions{};
    p = *traceNear(s, terms, 310, 10); // a sequence: whole numbers
    EXPECT_EQ(p.x, std::nearbyint(p.x));
    EXPECT_EQ(traceStep(s, terms, p, 1).x, p.x + 1);
}

// Where a trace lands at the ends of what it follows: a function goes on across the window
// beyond the domain it was drawn over, a polar or parametric curve keeps to the points its walk
// draws: a polar walk ends at its last t, off the grid of steps, a parametric one at the last
// t of the grid (0.3 added three times).
TEST(Trace, TheEdgesOfAWalk) {
    const State s = ximo::testing::rectangularState();
    // The range of a function reaches to the window's edge or the domain's end, whichever is
    // farther out: 5 for a domain up to 1, 8 for one up to 8. The sums of 0.3 are written out
    // because they are compared exactly and the rounded sum is not the double 0.9. A fourth step
    // would give 1.2, past the end at 1, so the polar walk adds t = 1 itself.
    const struct {
        const char* what;
        char mode;
        double from, to, step; // the domain, or the t range
        bool sequence;
        double nearX, nearY; // the pointer, in the world
        int steps;
        double at;
    } cases[] = {
        {"a function past its domain to the window's right", modes::rectangular, -1, 1, 0.1, false, 0, 0,
         1000, 5},
        {"a function past its domain to the window's left", modes::rectangular, -1, 1, 0.1, false, 0, 0,
         -1000, -5},
        {"a function drawn beyond the window to its domain's end", modes::rectangular, -8, 8, 0.1, false, 0,
         0, 1000, 8},
        {"a sequence by whole numbers", modes::rectangular, -5, 5, 0.1, true, 0.3, 0, 2, 2},
        {"the last t of a parametric curve", modes::parametric, 0, 1, 0.3, false, 1, 1, 0, 0.3 + 0.3 + 0.3},
        {"a parametric curve up to its last t", modes::parametric, 0, 1, 0.3, false, 0, 0, 1000,
         0.3 + 0.3 + 0.3},
        {"a parametric curve down to its first t", modes::parametric, 0, 1, 0.3, false, 1, 1, -1000, 0},
        {"the last t of a polar curve", modes::polar, 0, 1, 0.3, false, 2 * std::cos(1.0), 2 * std::sin(1.0),
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The formula "2" makes the polar case a circle of radius 2. With both parametric
        // functions set to t that curve is the diagonal from the origin, so a pointer at (1, 1) is
        // nearest to its last point.
        DrawnEntry e = curve(s, "2", c.mode);
        e.state.XFUNC = "t";
        e.state.YFUNC = "t";
        if (c.mode == modes::rectangular) {
            e.state.SFUNC = "x^2";
            // A function is bounded by its x domain, the other two modes by the range of t, so
            // from and to go into different fields.
            e.state.DMINX = c.from, e.state.DMAXX = c.to;
        } else {
            e.state.MINT = c.from, e.state.MAXT = c.to;
        }
        e.state.STEP = c.step;
        if (c.sequence) e.sequence = SequenceOptions{};
        const Point pointer = SHAPE(s, c.nearX, c.nearY);
        const auto p = traceNear(s, e, pointer.x, pointer.y);
        ASSERT_TRUE(p);
        // Zero steps tests where the pointer lands by itself. A thousand steps, even of 0.1, go
        // 100 units and so overshoot each end in the table, which shows where the trace stops.
        EXPECT_EQ(c.steps == 0 ? p->at : traceStep(s, e, *p, c.steps).at, c.at);
    }
}

TEST(Trace, PolarAndDataTakeTheNearestPoint) {
    State s = ximo::testing::rectangularState();
    const DrawnEntry circle = curve(s, "2", modes::polar);
    const Point top = SHAPE(s, 0, 2);
    // The pointer is put three pixels off the circle, so the trace has to search for the nearest
    // point and cannot rely on an exact hit.
    const auto p = traceNear(s, circle, top.x, top.y - 3);
    ASSERT_TRUE(p);
    // Points exist only at multiples of the step, so the one nearest the top can miss pi / 2 by up
    // to a step.
    EXPECT_NEAR(p->at, M_PI / 2, s.STEP);
    EXPECT_EQ(p->r, 2);
    EXPECT_EQ(traceReadout(circle, *p).substr(0, 3), " t=");

    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    DrawnEntry data;
    data.kind = DrawnKind::DataPlot;
    // The row of NaNs keeps its index, so (1, 1) is row 2. The row number reported is thus that of
    // the full data, not a count of readable rows.
    data.points = {{-3, 1}, {nan, nan}, {1, 1}, {2, -2}};
    const Point near = SHAPE(s, 1.2, 0.8);
    const auto d = traceNear(s, data, near.x, near.y);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->row, 2u);
    EXPECT_EQ(traceStep(s, data, *d, -1).row, 0u); // over the unreadable row
    // Five steps from row 2 would pass the end of the four rows, so the trace stays on the last
    // one.
    EXPECT_EQ(traceStep(s, data, *d, 5).row, 3u);
    EXPECT_EQ(traceReadout(data, *d), " x=1.0000 , y=1.0000");
}

TEST(Trace, TabGoesRoundTheTraceableEntries) {
    const State s = ximo::testing::rectangularState();
    DrawnRecord record;
    // An empty record has nothing to go round, and the search must end with no result instead of
    // circling.
    EXPECT_FALSE(previousTraceable(record, 0));
    record.add(curve(s, "x"));
    DrawnEntry line;
    line.kind = DrawnKind::VerticalLine;
    record.add(line);
    record.add(curve(s, "x^2"));
    // The search looks at entries before the given index, so starting from the size, one past the
    // last entry, makes the newest one a candidate.
    const std::size_t end = record.entries().size();
    EXPECT_EQ(previousTraceable(record, end), 2u); // the most recent
    EXPECT_EQ(previousTraceable(record, 2), 0u);   // over the line
    // Nothing lies before index 0, so the search goes on from the end of the record and returns to
    // the newest curve.
    EXPECT_EQ(previousTraceable(record, 0), 2u);   // round again
}
