// Integral approximation: the sums of every method, their labels and figures.
#include "numeric/integrals.h"

#include "plot/plot_surface.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// Drives FILLRECT through one shared State and checks its returned labels, the shapes it draws and
// the fields it changes. SetUp picks the integral mode, sizes the plot and loads the colours; run
// then fills in formula, limits, count and method and draws on a new canvas. The State outlives a
// run, so a count that Simpson's rule raises, or a value a test sets, is still there for the next
// one.
class Integral : public ::testing::Test {
  protected:
    void SetUp() override {
        s.CHOICE = '5';
        SECOND(s, 995, 587);
        COLORS(s);
    }
    IntegralLabels run(const char* formula, double a, double b, std::int32_t n, char method) {
        s.SFUNC = formula;
        s.DMINX = a;
        s.DMAXX = b;
        s.SUB = n;
        s.AREACHOICE = method;
        // Replacing the canvas drops the earlier drawing, so shape counts belong to the latest run
        // alone.
        image1 = RecordingCanvas(595, 380);
        return FILLRECT(s, ev, image1);
    }
    State s;
    Evaluator ev{s};
    RecordingCanvas image1;
};

TEST_F(Integral, SumsOfEveryMethod) {
    // For x*x the step is 0.5: left end points give 0.5 * (0 + 0.25 + 1 + 2.25) = 1.75, right end
    // points swap the 0 for 4 and give 3.75. For x on [-1, 1] the signed parts cancel while the
    // area adds their sizes, except under method 5, whose area is expected to equal the integral.
    struct Case {
        const char* formula;
        double a, b;
        std::int32_t n;
        char method;
        const char* integral;
        const char* area;
        const char* used;
    } cases[] = {
        {"x*x", 0, 2, 4, '1', "   1.75000", "   1.75000", "Rectangles Used"},
        {"x*x", 0, 2, 4, '2', "   3.75000", "   3.75000", "Rectangles Used"},
        {"x*x", 0, 2, 4, '3', "   2.62500", "   2.62500", "Rectangles Used"},
        {"x*x", 0, 2, 4, '4', "   2.75000", "   2.75000", "Trapezoids Used"},
        {"x*x", 0, 2, 4, '5', "   2.66667", "   2.66667", "Subinterval Used"},
        {"x", -1, 1, 2, '1', "  -1.00000", "   1.00000", "Rectangles Used"},
        {"x", -1, 1, 2, '2', "   1.00000", "   1.00000", "Rectangles Used"},
        {"x", -1, 1, 2, '3', "   0.00000", "   1.00000", "Rectangles Used"},
        {"x", -1, 1, 2, '4', "   0.00000", "   1.00000", "Trapezoids Used"},
        {"x", -1, 1, 2, '5', "   0.00000", "   0.00000", "Subinterval Used"},
        // The middle trapezoid straddles the axis: its area is |f0 + f1| h / 2, here 0.
        {"x", -1, 1, 3, '4', "  -0.00000", "   0.88889", "Trapezoids Used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " method " + c.method + " n " + std::to_string(c.n));
        const IntegralLabels labels = run(c.formula, c.a, c.b, c.n, c.method);
        EXPECT_EQ(labels.Label19, "Integral Results");
        EXPECT_EQ(labels.Label3, c.integral);
        EXPECT_EQ(labels.Label5, c.area);
        EXPECT_EQ(labels.Label6, c.used);
        EXPECT_EQ(labels.Label7, "    " + std::to_string(c.n));
    }
}

TEST_F(Integral, RectanglesAreFuchsiaBarsFromZeroToTheSample) {
    run("x*x", 0, 2, 4, '2');
    const auto bars = image1.opsOf(Kind::Polygon);
    ASSERT_EQ(bars.size(), 4u);
    // Right end points: the first bar spans x = 0 to 0.5 and has the height f(0.5) = 0.25. The two
    // points are opposite corners, from which the four polygon corners are built.
    const Point a = SHAPE(s, 0, 0.25), b = SHAPE(s, 0.5, 0);
    EXPECT_EQ(bars[0].points, (std::vector<Point>{{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}));
    EXPECT_EQ(bars[0].brush, colors::fuchsia);
    EXPECT_EQ(bars[0].pen, s.COLOR2);
    EXPECT_EQ(image1.brushColor(), s.COLOR1);
}

TEST_F(Integral, TrapezoidsResetTheColours) {
    // Black beforehand, so the white found afterwards can only have been set by the run.
    s.BCOLOR = s.PCOLOR = colors::black;
    run("x*x", 0, 2, 4, '4');
    EXPECT_EQ(s.BCOLOR, colors::white);
    EXPECT_EQ(s.PCOLOR, colors::white);
    const auto traps = image1.opsOf(Kind::Polygon);
    ASSERT_EQ(traps.size(), 4u);
    // The last trapezoid spans 1.5 to 2, and its third point is the curve at the right end, (2,
    // f(2)) = (2, 4).
    EXPECT_EQ(traps[3].points[2], SHAPE(s, 2, 4));
    EXPECT_EQ(traps[3].brush, s.COLOR5);
}

TEST_F(Integral, SimpsonRaisesAnOddCount) {
    const IntegralLabels labels = run("x*x", 0, 2, 5, '5');
    EXPECT_EQ(s.SUB, 6);
    EXPECT_EQ(labels.Label7, "    6");
    EXPECT_EQ(labels.Label3, "   2.66667");
    EXPECT_EQ(image1.segments().size(), 7u - 1u); // the line at x = 0 has zero length
    EXPECT_EQ(image1.opsOf(Kind::LineTo).size(), 7u);
    EXPECT_EQ(run("x*x", 0, 2, s.SUB, '4').Label7, "    6"); // stays raised
    // Raising means adding one for negative counts too: -3 becomes -2, not -4.
    run("x", 0, 2, -3, '5');
    EXPECT_EQ(s.SUB, -2);
}

TEST_F(Integral, SimpsonFillStrips) {
    struct Case {
        double width;
        std::size_t strips;
    } cases[] = {{0.5, 200}, {3.7, 150}, {12, 500}, {-0.5, 200}, {-2, 0}};
    // The count stays at 2, so the number of strips depends on the width alone. It does not grow
    // steadily with it: 0.5 gives 200, 3.7 gives 150 and 12 gives 500.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        run("1", 0, c.width, 2, '5');
        EXPECT_EQ(image1.opsOf(Kind::Polygon).size(), c.strips);
    }
}

TEST_F(Integral, NegativeCountDrawsNothingAndNaNFlowsIntoTheLabels) {
    const IntegralLabels labels = run("x", 0, 2, -4, '1');
    EXPECT_TRUE(image1.ops.empty());
    EXPECT_EQ(labels.Label3, "   0.00000");
    EXPECT_EQ(labels.Label7, "   -4");
    s.A = std::nan("");
    const IntegralLabels nan = run("a", 0, 2, 4, '1');
    EXPECT_EQ(nan.Label3, "       NaN");
    EXPECT_EQ(nan.Label5, "       NaN");
    // The product overflows a double to infinity, and adding x leaves it there, so the sum is
    // infinite as well.
    const IntegralLabels big = run("1E300*1E300+x", 0, 2, 4, '4');
    EXPECT_EQ(big.Label3, "       Inf");
}

TEST_F(Integral, TwoThousandSubintervals) {
    const IntegralLabels labels = run("x", 0, 1, 1999, '5');
    EXPECT_EQ(s.SUB, 2000);
    EXPECT_EQ(labels.Label3, "   0.50000");
    // One LineTo per node, and 2000 subintervals have 2001 nodes.
    EXPECT_EQ(image1.opsOf(Kind::LineTo).size(), 2001u);
}

} // namespace
} // namespace ximo
