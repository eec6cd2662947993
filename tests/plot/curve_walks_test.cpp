// The curve walks on a recording canvas: pen lifts at poles and gaps, value lines, cancel.
#include "plot/curve_walks.h"

#include "plot/plot_surface.h"
#include "support/recording_canvas.h"
#include "support/scripted_plot_host.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using testing::ScriptedPlotHost;
using Kind = RecordingCanvas::Kind;

class Walk : public ::testing::Test {
  protected:
    void mode(char choice) {
        s.CHOICE = choice;
        const PlotLayout layout = SECOND(s, 995, 587);
        image1 = RecordingCanvas(layout.image1.width(), layout.image1.height());
        s.DRAWING = true;
        s.DRAWSPEED = 0;
    }
    void SetUp() override { mode('1'); }

    // A segment that runs from above the plot area to below it (or back).
    bool crossesWholeWindow(const RecordingCanvas::Op& seg) const {
        const int a = seg.points[0].y, b = seg.points[1].y;
        return (a < 0 && b >= image1.height()) || (b < 0 && a >= image1.height());
    }

    State s;
    Evaluator ev{s};
    RecordingCanvas image1;
    ScriptedPlotHost host{s};
};

TEST_F(Walk, TanNeverDrawsAcrossTheWindow) {
    s.SFUNC = "tan(x)";
    EVALUATEFN(s, ev, image1, host);
    EXPECT_FALSE(s.FUNCERROR);
    const auto segs = image1.segments();
    ASSERT_GT(segs.size(), 50u);
    for (const auto& seg : segs) {
        EXPECT_FALSE(crossesWholeWindow(seg)) << seg.points[0].y << " -> " << seg.points[1].y;
        EXPECT_LT(std::abs(seg.points[1].y - seg.points[0].y), image1.height());
    }
    // Four poles in -5..5, each crossed by a pen move from the top region to the bottom one.
    int jumps = 0;
    Point pen;
    for (const auto& op : image1.ops) {
        if (op.kind == Kind::MoveTo) {
            if (pen.y < image1.height() / 2 && op.points[1].y > image1.height() && pen.y < 0) ++jumps;
            pen = op.points[1];
        } else if (op.kind == Kind::LineTo) {
            pen = op.points[1];
        }
    }
    EXPECT_EQ(jumps, 4);
    EXPECT_EQ(host.values.size(), 102u); // 101 grid points and the end at 5
    EXPECT_EQ(host.closes, 1);
}

// The grid point reached from -5 by 50 additions of 0.1: about -1e-15, not 0.
double gridNearZero() {
    double x = -5;
    for (int i = 0; i < 50; ++i)
        x = x + 0.1;
    return x;
}

TEST_F(Walk, SqrtStartsAtTheFirstDefinedGridPoint) {
    s.SFUNC = "sqrt(x)";
    EVALUATEFN(s, ev, image1, host);
    ASSERT_FALSE(image1.ops.empty());
    // SQRT gives 0 at the grid point near 0 by its tolerance: the curve starts there.
    const double zero = gridNearZero();
    ASSERT_LT(zero, 0);
    EXPECT_EQ(image1.ops[0].kind, Kind::MoveTo);
    EXPECT_EQ(image1.ops[0].points[1], SHAPE(s, zero, 0));
    ASSERT_FALSE(host.values.empty());
    EXPECT_EQ(host.values[0], "    -0.000       0.0000");
    EXPECT_EQ(host.values[1], "     0.100       0.3162");
    EXPECT_EQ(host.values.size(), 52u);
    EXPECT_EQ(host.values.back(), "     5.000       2.2361");
    for (const auto& seg : image1.segments())
        EXPECT_GE(seg.points[0].x, SHAPE(s, zero, 0).x);
}

TEST_F(Walk, ReciprocalLiftsThePenAtZero) {
    s.SFUNC = "1/x";
    EVALUATEFN(s, ev, image1, host);
    // Nothing is drawn between the grid points -0.1 and 0.1.
    const int zero = SHAPE(s, 0, 0).x, left = SHAPE(s, -0.1, 0).x, right0 = SHAPE(s, 0.1, 0).x;
    for (const auto& seg : image1.segments()) {
        const int lo = std::min(seg.points[0].x, seg.points[1].x),
                  hi = std::max(seg.points[0].x, seg.points[1].x);
        EXPECT_TRUE(hi <= left || lo >= right0) << lo << ".." << hi;
    }
    // Drawing resumes from about (0.1, 10): the first segment right of 0 starts at x = 0.1.
    const auto segs = image1.segments();
    const auto right =
        std::find_if(segs.begin(), segs.end(), [&](const auto& seg) { return seg.points[0].x > zero; });
    ASSERT_NE(right, segs.end());
    EXPECT_EQ(right->points[0].x, SHAPE(s, 0.1, 0).x);
    EXPECT_EQ(right->points[0].y, SHAPE(s, 0.1, 1 / 0.101).y);
    // The pole's own grid point is listed in the exponent form.
    EXPECT_EQ(host.values[50], "    -0.000        " + sciText(1 / gridNearZero(), 4, 2));
}

TEST_F(Walk, CurveAboveTheWindowOnlyMovesButListsEveryPoint) {
    s.SFUNC = "x*x+10";
    EVALUATEFN(s, ev, image1, host);
    EXPECT_EQ(host.values.size(), 102u);
    // Only the final segment to DMAXX is drawn, from the last grid point, both far above.
    for (const auto& seg : image1.segments())
        EXPECT_LT(std::max(seg.points[0].y, seg.points[1].y), 0);
    EXPECT_LE(image1.segments().size(), 1u);
}

TEST_F(Walk, ValueLineForms) {
    struct Case {
        const char* formula;
        const char* first;
        const char* later;
    } cases[] = {
        {"0.00001", "    -5.000        1.000E-05", "    -4.900        1.000E-05"},
        {"1E-10", "    -5.000        1.000E-10", "    -4.900       0.0000"},
        {"0", "    -5.000       0.0000", "    -4.900       0.0000"},
        {"2000000", "    -5.000        2.000E+06", "    -4.900        2.000E+06"},
        {"-0.5", "    -5.000      -0.5000", "    -4.900      -0.5000"},
        // Exactly on the bounds of the fixed form.
        {"0.01", "    -5.000        1.000E-02", "    -4.900        1.000E-02"},
        {"1000000", "    -5.000        1.000E+06", "    -4.900        1.000E+06"},
        {"1E-9", "    -5.000        1.000E-09", "    -4.900        1.000E-09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        s.SFUNC = c.formula;
        host.values.clear();
        RecordingCanvas canvas(595, 380);
        EVALUATEFN(s, ev, canvas, host);
        ASSERT_GE(host.values.size(), 2u);
        EXPECT_EQ(host.values[0], c.first);
        EXPECT_EQ(host.values[1], c.later);
    }
}

TEST_F(Walk, FinalSegmentToTheEndOfTheDomain) {
    s.SFUNC = "x";
    s.DMINX = 0;
    s.DMAXX = 1;
    s.STEP = 0.3;
    EVALUATEFN(s, ev, image1, host);
    const std::vector<std::string> expected{"     0.000       0.0000", "     0.300       0.3000",
                                            "     0.600       0.6000", "     0.900       0.9000",
                                            "     1.000       1.0000"};
    EXPECT_EQ(host.values, expected);
    EXPECT_EQ(image1.segments().back().points[1], SHAPE(s, 1, 1));
    EXPECT_EQ(s.X, 1);
}

TEST_F(Walk, FormulaErrorAndUndefinedEverywhere) {
    s.SFUNC = "sin(";
    EVALUATEFN(s, ev, image1, host);
    EXPECT_TRUE(s.FUNCERROR);
    EXPECT_TRUE(image1.ops.empty());
    EXPECT_EQ(host.closes, 0);

    s.SFUNC = "ln(x-100)";
    EVALUATEFN(s, ev, image1, host);
    EXPECT_FALSE(s.FUNCERROR);
    EXPECT_TRUE(image1.segments().empty());
    EXPECT_TRUE(host.values.empty());
}

TEST_F(Walk, CancelStopsAtTheNextStep) {
    s.SFUNC = "sin(x)";
    host.cancelAfterPumps = 5;
    EVALUATEFN(s, ev, image1, host);
    EXPECT_EQ(host.pumps, 5);
    EXPECT_EQ(image1.segments().size(), 4u); // pumps 1 to 4 drew; no final segment
    EXPECT_EQ(host.values.size(), 5u);
    EXPECT_EQ(host.closes, 0);
    EXPECT_FALSE(s.DRAWING);
}

// A walk started after a cancel has cleared DRAWING (the second pass of an integration
// draw) skips its loop and must not join its first point to the end of the range.
TEST_F(Walk, AWalkStartedCancelledDrawsNoSegment) {
    s.DRAWING = false;
    for (const char* formula : {"3-x^2/10", "x"}) {
        SCOPED_TRACE(formula);
        image1.ops.clear();
        s.SFUNC = formula;
        EVALUATEFN(s, ev, image1, host);
        EXPECT_TRUE(image1.segments().empty());
    }
    s.SFUNC = "2";
    EVALUATEPN(s, ev, image1, host);
    EXPECT_TRUE(image1.segments().empty());
}

TEST_F(Walk, SliderRedrawLeavesTheRectangularListAlone) {
    s.SFUNC = "x";
    host.values = {"kept"};
    s.ANIM = true;
    EVALUATEFN(s, ev, image1, host);
    EXPECT_EQ(host.values, std::vector<std::string>{"kept"});
    EXPECT_EQ(host.closes, 1);
    s.CHOICE = '2';
    EVALUATEPN(s, ev, image1, host);
    EXPECT_TRUE(host.values.empty()); // polar empties it and writes nothing
}

TEST_F(Walk, PolarCircleCloses) {
    mode('2');
    s.SFUNC = "2";
    EVALUATEPN(s, ev, image1, host);
    ASSERT_EQ(host.values.size(), 65u);
    EXPECT_EQ(host.values[0], "     0.000       2.0000");
    EXPECT_EQ(host.values[63], "     6.300       2.0000"); // the last grid t, 6.2999...
    EXPECT_EQ(host.values[64], "     6.300       2.0000");
    const auto segs = image1.segments();
    int sketches = 0;
    for (const auto& op : image1.opsOf(Kind::LineTo))
        sketches += op.penWidth == 2;
    EXPECT_EQ(sketches, 64); // 63 in the loop and the final one to 6.3 (within a pixel)
    const Point start = SHAPE(s, 2, 0), end = segs.back().points[1];
    EXPECT_LE(std::abs(end.x - start.x), 1);
    EXPECT_LE(std::abs(end.y - start.y), 2);
    EXPECT_EQ(host.closes, 0);
    EXPECT_EQ(s.T, 6.3);
}

TEST_F(Walk, PolarStartsWhereDefinedAndLiftsAtJumps) {
    mode('2');
    s.SFUNC = "sqrt(t-1)";
    EVALUATEPN(s, ev, image1, host);
    // The tenth addition gives 0.9999999999999999, where SQRT gives 0 by its tolerance.
    ASSERT_FALSE(host.values.empty());
    EXPECT_EQ(host.values[0], "     1.000       0.0000");
    EXPECT_EQ(host.values[1], "     1.100       0.3162");
    EXPECT_EQ(image1.ops[0].kind, Kind::MoveTo);

    s.SFUNC = "1/cos(t)";
    RecordingCanvas canvas(380, 380);
    EVALUATEPN(s, ev, canvas, host);
    for (const auto& seg : canvas.segments()) {
        const int a = seg.points[0].x, b = seg.points[1].x;
        EXPECT_LT(std::abs(a - b), 380) << a << " -> " << b; // never across the square
    }
    s.SFUNC = "0.00001";
    EVALUATEPN(s, ev, canvas, host);
    EXPECT_EQ(host.values[0], "     0.000,       1.000E-05");
}

TEST_F(Walk, ParametricCircleEndsAtTheLastGridValue) {
    mode('3');
    s.XFUNC = "cos(t)";
    s.YFUNC = "sin(t)";
    EVALUATEPAR(s, ev, image1, host);
    ASSERT_EQ(host.values.size(), 64u);
    EXPECT_EQ(host.values[0], "     0.000       1.0000       0.0000");
    EXPECT_EQ(host.values[63], "     6.300       0.9999       0.0168");
    EXPECT_EQ(image1.segments().size(), 63u);
    EXPECT_DOUBLE_EQ(s.T, 6.299999999999994 + 0.1);
}

TEST_F(Walk, ParametricPoleAndErrors) {
    mode('3');
    s.XFUNC = "t";
    s.YFUNC = "1/(t-3)";
    EVALUATEPAR(s, ev, image1, host);
    for (const auto& seg : image1.segments())
        EXPECT_FALSE(crossesWholeWindow(seg));

    s.YFUNC = "sin(";
    RecordingCanvas none(380, 380);
    EVALUATEPAR(s, ev, none, host);
    EXPECT_TRUE(s.FUNCERROR);
    EXPECT_TRUE(none.ops.empty());

    s.XFUNC = "cos(";
    s.YFUNC = "t";
    RecordingCanvas line(380, 380);
    EVALUATEPAR(s, ev, line, host);
    EXPECT_FALSE(s.FUNCERROR); // x's error is hidden by y's evaluation
    for (const auto& seg : line.segments())
        EXPECT_EQ(seg.points[1].x, SHAPE(s, 0, 0).x);
    EXPECT_EQ(host.values[10], "     1.000       0.0000       1.0000");
}

TEST_F(Walk, SequenceMarkersAndBars) {
    s.SFUNC = "x^2";
    EVALUATESEQ(s, ev, image1, host, {});
    const auto markers = image1.opsOf(Kind::TextOut);
    ASSERT_EQ(markers.size(), 11u);
    EXPECT_EQ(host.values.size(), 11u);
    EXPECT_EQ(host.values[0], "    -5.000      25.0000");
    // |n| >= 3 is drawn three units above the window (at y = 8), so outside the plot area.
    const auto moves = image1.opsOf(Kind::MoveTo);
    EXPECT_EQ(moves[0].points[1], SHAPE(s, -5, 8));
    EXPECT_EQ(moves[5].points[1], SHAPE(s, 0, 0));

    RecordingCanvas bars(595, 380);
    EVALUATESEQ(s, ev, bars, host, {true, SeqSymbol::Circle});
    const auto segs = bars.segments();
    ASSERT_EQ(segs.size(), 11u);
    for (int n = -5; n <= 5; ++n) {
        const auto& seg = segs[static_cast<std::size_t>(n + 5)];
        SCOPED_TRACE(n);
        if (std::abs(n) <= 2) {
            EXPECT_EQ(seg.points[0], SHAPE(s, n, n * n));
            EXPECT_EQ(seg.points[1], SHAPE(s, n + 1, n * n));
        } else {
            EXPECT_EQ(seg.points[0], SHAPE(s, n, 5)); // rising from the top edge out of the window
            EXPECT_EQ(seg.points[1], SHAPE(s, n + 1, n * n));
        }
    }
    EXPECT_TRUE(bars.texts().empty());
}

TEST_F(Walk, SequenceIndicesAndGaps) {
    struct Case {
        const char* formula;
        double from;
        std::size_t lines;
        const char* first;
        double markX, markY; // the first marker: at the value, or three above the window
    } cases[] = {
        {"x", -4.5, 10, "    -4.000      -4.0000", -4, -4},
        {"sqrt(x)", -5, 6, "     0.000       0.0000", 0, 0},
        {"1/x", -5, 10, "    -5.000      -0.2000", -5, -0.2},
        {"0.005", -5, 11, "    -5.000       0.0050", -5, 0.005},
        // Values exactly on the window's edges are drawn where they are.
        {"5", -5, 11, "    -5.000       5.0000", -5, 5},
        {"-5", -5, 11, "    -5.000      -5.0000", -5, -5},
        {"5.5", -5, 11, "    -5.000       5.5000", -5, 8},
        {"0.001", -5, 11, "    -5.000        1.000E-03", -5, 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        s.SFUNC = c.formula;
        s.DMINX = c.from;
        RecordingCanvas canvas(595, 380);
        EVALUATESEQ(s, ev, canvas, host, {});
        ASSERT_EQ(host.values.size(), c.lines);
        EXPECT_EQ(host.values[0], c.first);
        const auto marks = canvas.opsOf(Kind::TextOut);
        EXPECT_EQ(marks.size(), c.lines);
        const auto moves = canvas.opsOf(Kind::MoveTo);
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves[0].points[1], SHAPE(s, c.markX, c.markY));
    }
    s.SFUNC = "1/x";
    s.DMINX = -5;
    RecordingCanvas canvas(595, 380);
    EVALUATESEQ(s, ev, canvas, host, {});
    EXPECT_EQ(host.values[5], "     1.000       1.0000"); // 0 skipped
    EXPECT_EQ(s.X, 6);
}

} // namespace
} // namespace ximo

namespace ximo {
namespace {

// Compiled formulas, fetched ahead in blocks, must draw and list exactly what PARSE at
// every point draws and lists: also where NaN probes shift the grid, where a command run by
// the event loop changes a parameter in the middle of the walk, and in every walk.
struct FormCase {
    char mode;
    const char* formula;
    int changeAAtPump = -1;
};

void expectSamePlot(const FormCase& c) {
    SCOPED_TRACE(std::string(1, c.mode) + " " + c.formula);
    std::vector<std::string> lines[2];
    std::vector<RecordingCanvas::Op> ops[2];
    State end[2];
    for (int i = 0; i < 2; ++i) {
        State s;
        s.CHOICE = c.mode == 's' ? '1' : c.mode;
        SECOND(s, 995, 587);
        s.SFUNC = c.formula;
        s.XFUNC = "cos(t)*2";
        s.YFUNC = c.formula;
        s.A = 0.5;
        s.B = -1;
        s.DRAWING = true;
        Evaluator ev(s);
        RecordingCanvas canvas;
        ScriptedPlotHost host(s);
        host.onPump = [&s, &c](int n) {
            if (n == c.changeAAtPump) s.A = s.A + 1;
        };
        const FormulaForm form = i == 0 ? FormulaForm::Compiled : FormulaForm::Parsed;
        if (c.mode == '1')
            EVALUATEFN(s, ev, canvas, host, form);
        else if (c.mode == '2')
            EVALUATEPN(s, ev, canvas, host, form);
        else if (c.mode == '3')
            EVALUATEPAR(s, ev, canvas, host, form);
        else
            EVALUATESEQ(s, ev, canvas, host, {}, form);
        lines[i] = host.values;
        ops[i] = canvas.ops;
        end[i] = s;
    }
    EXPECT_EQ(lines[0], lines[1]);
    ASSERT_EQ(ops[0].size(), ops[1].size());
    for (std::size_t k = 0; k < ops[0].size(); ++k)
        EXPECT_EQ(ops[0][k].points, ops[1][k].points);
    EXPECT_EQ(end[0].FUNCERROR, end[1].FUNCERROR);
    EXPECT_EQ(end[0].X, end[1].X);
    EXPECT_EQ(end[0].T, end[1].T);
}

TEST(WalkForms, CompiledAndParsedGiveTheSamePlot) {
    // NaN for x < 0 (infinity to the power 0 by the exp/ln route), undefined from 0 on.
    const char* nanLeft = "(1E300*1E300)^u(x)";
    for (const char* f : {"tan(x)", "sqrt(x)", "1/x", "ln(x)", "-x^2", "x^-2", "sin(p*x)/x", "2*-x", "fac(x)",
                          "u(x)*x", "1E400", "a*x+b", "sqr(x", "t*t", nanLeft})
        for (char mode : {'1', '2', 's'})
            expectSamePlot({mode, f});
    for (const char* f :
         {"tan(t)", "sqrt(t)", "1/(t-3)", "sin(p*t)/t", "2*-t", "(1E300*1E300)^u(t-3)", "a*t"})
        expectSamePlot({'3', f});
    for (char mode : {'1', '2', '3', 's'}) {
        expectSamePlot({mode, "a*x^2+a*t", 37});
        expectSamePlot({mode, "a*x^2+a*t", 1});
    }
}

} // namespace
} // namespace ximo

namespace ximo {
namespace {

TEST(WalkCancel, EveryWalkStopsAtTheNextStep) {
    for (char mode : {'1', '2', '3', 's'}) {
        SCOPED_TRACE(mode);
        State s;
        s.CHOICE = mode == 's' ? '1' : mode;
        SECOND(s, 995, 587);
        s.SFUNC = "x+t";
        s.XFUNC = "t";
        s.YFUNC = "t";
        s.DRAWING = true;
        Evaluator ev(s);
        RecordingCanvas canvas(400, 400);
        ScriptedPlotHost host(s);
        host.cancelAfterPumps = 3;
        if (mode == '1') EVALUATEFN(s, ev, canvas, host);
        if (mode == '2') EVALUATEPN(s, ev, canvas, host);
        if (mode == '3') EVALUATEPAR(s, ev, canvas, host);
        if (mode == 's') EVALUATESEQ(s, ev, canvas, host, {});
        EXPECT_EQ(host.pumps, 3);
        EXPECT_EQ(host.values.size(), 3u); // the first point and two steps, nothing after the cancel
        EXPECT_FALSE(s.DRAWING);
    }
}

// A step lost in the size of the variable used to leave the walk looping for ever.
TEST(WalkStall, AWalkWhoseVariableStopsMovingEndsWithAMessage) {
    struct Case {
        char mode;             // '1', '2', '3' or 's' (sequence)
        const char* formula;   // SFUNC, or YFUNC for '3'
        double from, to, step; // step 0: never moves (the dialog keeps it above 0, the core need not)
        std::size_t lines;
        const char* message;
    } cases[] = {
        {'1', "x", 1e17, 2e17, 1, 1, "The plot stopped at x = 1e+17: adding the step 1 no longer changes x."},
        {'1', "x", 0, 1, 0, 1, "The plot stopped at x = 0: adding the step 0 no longer changes x."},
        {'2', "t", 1e17, 2e17, 1, 1, "The plot stopped at t = 1e+17: adding the step 1 no longer changes t."},
        {'3', "t", 1e17, 2e17, 1, 1, "The plot stopped at t = 1e+17: adding the step 1 no longer changes t."},
        {'s', "x", 1e17, 2e17, 1, 1, "The plot stopped at x = 1e+17: adding the step 1 no longer changes x."},
        {'s', "x", 1e308, 1e308, 1, 1,
         "The plot stopped at x = 1e+308: adding the step 1 no longer changes x."},
        {'s', "x", 9007199254740990.0, 9007199254740999.0, 1, 3,
         "The plot stopped at x = 9.00719925474099e+15: adding the step 1 no longer changes x."},
        // Inside an undefined stretch at the start.
        {'1', "ln(x-2E17)", 1e17, 3e17, 1, 0,
         "The plot stopped at x = 1e+17: adding the step 1 no longer changes x."},
        {'s', "ln(x-2E17)", 1e17, 3e17, 1, 0,
         "The plot stopped at x = 1e+17: adding the step 1 no longer changes x."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + " " + c.formula);
        State s;
        s.CHOICE = c.mode == 's' ? '1' : c.mode;
        SECOND(s, 995, 587);
        s.SFUNC = s.YFUNC = s.XFUNC = c.formula;
        s.DMINX = s.MINT = c.from;
        s.DMAXX = s.MAXT = c.to;
        s.STEP = c.step;
        s.DRAWING = true;
        s.DRAWSPEED = 0;
        Evaluator ev(s);
        RecordingCanvas canvas(400, 400);
        ScriptedPlotHost host(s);
        host.cancelAfterPumps = 1000; // a walk that loops is cut short
        WalkEnd end;
        if (c.mode == '1') end = EVALUATEFN(s, ev, canvas, host);
        if (c.mode == '2') end = EVALUATEPN(s, ev, canvas, host);
        if (c.mode == '3') end = EVALUATEPAR(s, ev, canvas, host);
        if (c.mode == 's') end = EVALUATESEQ(s, ev, canvas, host, {});
        EXPECT_TRUE(end.stalled);
        EXPECT_EQ(end.message, c.message);
        EXPECT_EQ(host.values.size(), c.lines);
        EXPECT_LT(host.pumps, 1000);
        EXPECT_FALSE(s.FUNCERROR);
        EXPECT_EQ(host.closes, 0); // no normal end
    }
}

// The value lines where an undefined stretch or a pole meets the end of the range.
TEST(WalkLines, GapsAndJumpsAtTheEndOfTheRange) {
    struct Case {
        const char* name;
        char mode;           // '1', '2' or '3' (x(t) = t)
        const char* formula; // SFUNC, or YFUNC for '3'
        double from, to, step;
        std::vector<std::string> lines;
    } cases[] = {
        // At 0 the probe at 0.005 is NaN: the walk jumps a step on, to 0.505, exactly the end, and
        // lists it there and as the end.
        {"a jump that lands on the end",
         '1',
         "x+1/(1E300*1E300*(1-un(x-0.001)))",
         -1,
         0.505,
         0.5,
         {"    -1.000      -1.0000", "    -0.500      -0.5000", "     0.505              NaN",
          "     0.505              NaN"}},
        // The NaN probe beside -1 moves the grid on by the probe offset, a hundredth of the step.
        {"the probe offset",
         '1',
         "1E999*u(x+0.04)",
         -1,
         1.5,
         0.5,
         {"    -1.000              NaN", "     0.005              Inf", "     0.505              Inf",
          "     1.005              Inf", "     1.500              Inf"}},
        // The NaN at 0 behind 0.5 makes polar and parametric walks jump on to 1, exactly the end.
        {"polar, a jump that lands on the end",
         '2',
         "1+1/(1E300*1E300*u(t-0.25))",
         0,
         1,
         0.5,
         {"     0.000,             NaN", "     1.000       1.0000", "     1.000       1.0000"}},
        {"parametric, a jump that lands on the end",
         '3',
         "1+1/(1E300*1E300*u(t-0.25))",
         0,
         1,
         0.5,
         {"     0.000       0.0000          NaN", "     1.000       1.0000       1.0000"}},
        // A stretch undefined up to the last value: y = f(x) lists the end, polar and parametric stop.
        {"y = f(x), a gap ending at the last x",
         '1',
         "sqrt((x-1)*(x-3))",
         0,
         3,
         0.5,
         {"     0.000       1.7321", "     0.500       1.1180", "     1.000       0.0000",
          "     3.000       0.0000", "     3.000       0.0000"}},
        {"polar, a gap ending at the last t",
         '2',
         "sqrt((t-1)*(t-3))",
         0,
         3,
         0.5,
         {"     0.000       1.7321", "     0.500       1.1180", "     1.000       0.0000"}},
        {"parametric, a gap ending at the last t",
         '3',
         "sqrt((t-1)*(t-3))",
         0,
         3,
         0.5,
         {"     0.000       0.0000       1.7321", "     0.500       0.5000       1.1180",
          "     1.000       1.0000       0.0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        s.CHOICE = c.mode;
        SECOND(s, 995, 587);
        s.SFUNC = s.YFUNC = c.formula;
        s.XFUNC = "t";
        s.DMINX = s.MINT = c.from;
        s.DMAXX = s.MAXT = c.to;
        s.STEP = c.step;
        s.DRAWING = true;
        s.DRAWSPEED = 0;
        Evaluator ev(s);
        RecordingCanvas canvas(400, 400);
        ScriptedPlotHost host(s);
        if (c.mode == '1') EVALUATEFN(s, ev, canvas, host);
        if (c.mode == '2') EVALUATEPN(s, ev, canvas, host);
        if (c.mode == '3') EVALUATEPAR(s, ev, canvas, host);
        EXPECT_EQ(host.values, c.lines);
    }
}

TEST(WalkStall, AWalkThatRunsItsRangeIsNotStalled) {
    State s;
    s.SFUNC = "x";
    s.DRAWING = true;
    s.DRAWSPEED = 0;
    Evaluator ev(s);
    RecordingCanvas canvas(400, 400);
    ScriptedPlotHost host(s);
    const WalkEnd end = EVALUATEFN(s, ev, canvas, host);
    EXPECT_FALSE(end.stalled);
    EXPECT_EQ(end.message, "");
}

} // namespace
} // namespace ximo
