// The rules of zoom and pan: windows about a point, by pixels, from a box; refused windows;
// the record's curves following the window; the history; the fits; data points replayed.
#include "graph/drawn_replay.h"
#include "graph/zoom.h"
#include "plot/plot_surface.h"
#include "support/plot_states.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace ximo;
using ximo::testing::RecordingCanvas;

namespace {
void setWindow(State& s, const WorldWindow& w) {
    s.MINX = w.MINX;
    s.MAXX = w.MAXX;
    s.MINY = w.MINY;
    s.MAXY = w.MAXY;
}
DrawnEntry curve(const State& s, const char* formula, char mode = modes::rectangular) {
    DrawnEntry e;
    e.state = drawnStateOf(s);
    e.state.CHOICE = mode;
    e.state.SFUNC = formula;
    return e;
}
} // namespace

TEST(Zoom, ThePointUnderThePointerStays) {
    State s = ximo::testing::rectangularState();
    const struct {
        int x, y;
        double factor;
    } cases[] = {{0, 0, 0.8}, {297, 190, 0.5}, {594, 379, 1.25}, {17, 300, 0.8 * 0.8 * 0.8}, {400, 5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        const WorldPoint p = UNSHAPE(s, c.x, c.y);
        State z = s;
        setWindow(z, zoomedAbout(worldWindowOf(s), p.x, p.y, c.factor));
        const WorldPoint q = UNSHAPE(z, c.x, c.y);
        EXPECT_NEAR(q.x, p.x, 1e-13);
        EXPECT_NEAR(q.y, p.y, 1e-13);
        EXPECT_NEAR(z.MAXX - z.MINX, (s.MAXX - s.MINX) * c.factor, 1e-12);
    }
}

TEST(Zoom, APanMovesByWholePixels) {
    State s = ximo::testing::rectangularState();
    const Point before = SHAPE(s, 1, 2);
    for (auto [dx, dy] : {std::pair{37, 40}, {-5, 0}, {0, -120}, {1, 1}}) {
        State p = s;
        setWindow(p, pannedByPixels(s, dx, dy));
        const Point after = SHAPE(p, 1, 2);
        EXPECT_NEAR(after.x - before.x, dx, 1);
        EXPECT_NEAR(after.y - before.y, dy, 1);
    }
}

TEST(Zoom, ABoxIsTheWindowBetweenItsCorners) {
    State s = ximo::testing::rectangularState();
    const WorldPoint a = UNSHAPE(s, 10, 20), b = UNSHAPE(s, 110, 70);
    const WorldWindow expected{a.x, b.x, b.y, a.y, true};
    EXPECT_EQ(boxWindow(s, {10, 20}, {110, 70}), expected);
    EXPECT_EQ(boxWindow(s, {110, 20}, {10, 70}), expected); // any two opposite corners
    EXPECT_FALSE(boxWindow(s, {10, 20}, {11, 70}));         // a click, not a box
    EXPECT_FALSE(boxWindow(s, {10, 20}, {110, 22}));
}

TEST(Zoom, WindowsThatCannotBeShownAreRefused) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const WorldWindow refused[] = {
        {0, 0, -1, 1}, {1, 0, -1, 1}, {-inf, 1, -1, 1}, {nan, 1, -1, 1}, {1e300, 1e300 * (1 + 1e-15), -1, 1},
        {-1, 1, 1, 1}};
    State s = ximo::testing::rectangularState();
    for (const WorldWindow& w : refused) {
        SCOPED_TRACE(w.MINX);
        State t = s;
        EXPECT_FALSE(setWorldWindow(t, w, false, nullptr));
        EXPECT_EQ(worldWindowOf(t), worldWindowOf(s));
    }
    EXPECT_TRUE(usableWindow({1e6, 1e6 + 1, -1e-9, 1e-9}));
}

TEST(Zoom, CurvesAcrossTheWindowFollowIt) {
    State s = ximo::testing::rectangularState();
    DrawnRecord record;
    record.add(curve(s, "sin(x)"));    // drawn across the window: follows it
    DrawnEntry narrow = curve(s, "x"); // drawn over a domain of its own: keeps it
    narrow.state.DMINX = -1;
    narrow.state.DMAXX = 2;
    record.add(narrow);
    record.add(curve(s, "x^2", modes::integrals)); // the interval of an integral stays
    record.add(curve(s, "2", modes::polar));       // t ranges stay
    const WorldWindow w{-1, 3, -2, 2};
    ASSERT_TRUE(setWorldWindow(s, w, false, &record));
    EXPECT_EQ(worldWindowOf(s), w);
    EXPECT_EQ(s.DMINX, -1);
    EXPECT_EQ(s.DMAXX, 3);
    EXPECT_EQ(s.STEP, 0.04);
    const auto& e = record.entries();
    EXPECT_EQ(e[0].state.DMINX, -1);
    EXPECT_EQ(e[0].state.DMAXX, 3);
    EXPECT_EQ(e[0].state.STEP, 0.04);
    EXPECT_EQ(e[1].state.DMINX, -1);
    EXPECT_EQ(e[1].state.DMAXX, 2);
    EXPECT_EQ(e[1].state.STEP, 0.1);
    EXPECT_EQ(e[2].state.DMINX, -5);
    EXPECT_EQ(e[3].state.MAXT, 6.3);
    // Far out the step stays at half a pixel, not at 0.125: a million wide is not eight
    // million points a curve.
    ASSERT_TRUE(setWorldWindow(s, {-5e5, 5e5, -1, 1}, false, &record));
    EXPECT_EQ(s.STEP, 1e6 / (2.0 * (s.FRIGHT - s.FLEFT)));
    EXPECT_EQ(record.entries()[0].state.STEP, s.STEP);
    // A sequence keeps its step of 1.
    State q = ximo::testing::rectangularState();
    DrawnRecord seq;
    DrawnEntry terms = curve(q, "1/x");
    terms.sequence = SequenceOptions{};
    seq.add(terms);
    ASSERT_TRUE(setWorldWindow(q, w, true, &seq));
    EXPECT_EQ(q.STEP, 1);
    EXPECT_EQ(seq.entries()[0].state.STEP, 1);
}

// Only a curve drawn across the whole old window follows the new one: a domain that shares
// one end with the window is the curve's own.
TEST(Zoom, ACurveFollowsOnlyWhenItsDomainWasTheWholeWindow) {
    const struct {
        const char* what;
        char mode;
        double from, to; // the curve's domain; the old window runs from -5 to 5
        bool follows;
    } cases[] = {
        {"the whole window", modes::rectangular, -5, 5, true},
        {"over data", modes::data, -5, 5, true},
        {"from the left edge", modes::rectangular, -5, 2, false},
        {"to the right edge", modes::rectangular, -1, 5, false},
        {"inside", modes::rectangular, -1, 2, false},
        {"beyond both edges", modes::rectangular, -6, 6, false},
        {"an integral's interval", modes::integrals, -5, 5, false},
    };
    const WorldWindow w{-1, 3, -2, 2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        State s = ximo::testing::rectangularState();
        DrawnRecord record;
        DrawnEntry e = curve(s, "x", c.mode);
        e.state.DMINX = c.from, e.state.DMAXX = c.to;
        record.add(e);
        ASSERT_TRUE(setWorldWindow(s, w, false, &record));
        const DrawnState& d = record.entries()[0].state;
        EXPECT_EQ(d.DMINX, c.follows ? w.MINX : c.from);
        EXPECT_EQ(d.DMAXX, c.follows ? w.MAXX : c.to);
    }
}

TEST(Zoom, BackWalksEveryStepAndHomeStays) {
    ZoomHistory h;
    const WorldWindow home{-5, 5, -5, 5}, a{-4, 4, -4, 4}, b{-1, 1, -1, 1};
    h.start(home);
    EXPECT_FALSE(h.back());
    h.push(home);
    h.push(a);
    h.push(b);
    EXPECT_EQ(h.back(), b);
    EXPECT_EQ(h.back(), a);
    EXPECT_EQ(h.back(), home);
    EXPECT_FALSE(h.back());
    EXPECT_EQ(h.home(), home);
    h.push(a);
    h.start(b); // a new page or mode
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(h.home(), b);
}

TEST(Zoom, FitDataTakesEveryPointWithAMargin) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    DrawnRecord record;
    EXPECT_FALSE(fitDataWindow(record));
    DrawnEntry data;
    data.kind = DrawnKind::DataPlot;
    data.points = {{1, 10}, {nan, nan}, {2, 30}, {6, 20}, {3, 12}, {4, 11}, {5, 29}};
    record.add(data);
    EXPECT_EQ(fitDataWindow(record), (WorldWindow{0.5, 6.5, 8, 32, true}));
    // One point: a unit round it.
    DrawnRecord one;
    data.points = {{2, 3}};
    one.add(data);
    EXPECT_EQ(fitDataWindow(one), (WorldWindow{1, 3, 2, 4, true}));
}

TEST(Zoom, FitCurveTakesTheValuesOverTheVisibleX) {
    State s = ximo::testing::rectangularState();
    DrawnRecord record;
    EXPECT_FALSE(fitCurveWindow(s, record));
    record.add(curve(s, "x^2"));   // 0 .. 25 over -5..5
    record.add(curve(s, "ln(x)")); // undefined for x <= 0, ln 5 at most
    record.add(curve(s, "x-30"));  // -35 .. -25
    const auto w = fitCurveWindow(s, record);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MINX, s.MINX);
    EXPECT_EQ(w->MAXX, s.MAXX);
    EXPECT_NEAR(w->MINY, -35 - 3, 1e-9);
    EXPECT_NEAR(w->MAXY, 25 + 3, 1e-9);
    DrawnRecord bad;
    bad.add(curve(s, "sqrt(x-100)"));
    EXPECT_FALSE(fitCurveWindow(s, bad));
}

// Near a pole a few values run to thousands; the fit shows the curve's finite part instead.
TEST(Zoom, FitCurveFitsTheFinitePartOfACurveWithPoles) {
    State s = ximo::testing::rectangularState();
    struct Case {
        const char* formula;
        double low, high; // the fitted y range lies within low..high
        double span;      // and is at least this high
    } cases[] = {
        {"tan(x)", -12, 12, 6},      // values beside the poles at +-pi/2, +-3pi/2 run to thousands
        {"1/(x-0.05)^2", -2, 50, 5}, // 400 at the walk's points beside the pole
        {"x^2", -1.25 - 1e-9, 26.25 + 1e-9, 27.5 - 1e-9}, // no pole: the whole curve
        {"exp(x)", -10, 160, 150},                        // steep, but no pole: the whole curve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        DrawnRecord record;
        record.add(curve(s, c.formula));
        const auto w = fitCurveWindow(s, record);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->roundTicks);
        EXPECT_GE(w->MINY, c.low);
        EXPECT_LE(w->MAXY, c.high);
        EXPECT_GE(w->MAXY - w->MINY, c.span);
    }
}

TEST(Zoom, ZoomPanAndFitWindowsHaveRoundTicksATypedOneNot) {
    State s = ximo::testing::rectangularState();
    const WorldWindow typed = worldWindowOf(s);
    EXPECT_FALSE(typed.roundTicks);
    EXPECT_TRUE(zoomedAbout(typed, 1, 1, 0.8).roundTicks);
    EXPECT_TRUE(zoomedAboutCentre(typed, 1.25).roundTicks);
    EXPECT_TRUE(pannedByPixels(s, 3, 4).roundTicks);
    ASSERT_TRUE(setWorldWindow(s, zoomedAboutCentre(typed, 0.8), false, nullptr));
    EXPECT_TRUE(s.roundTicks);
    // Home, a typed window, brings the tenths back.
    ASSERT_TRUE(setWorldWindow(s, typed, false, nullptr));
    EXPECT_FALSE(s.roundTicks);
}

// The arrows move the window by a round step of its marks, so round numbers stay round.
TEST(Zoom, PanningByStepsMovesByTheRoundMarkStep) {
    State s = ximo::testing::rectangularState();
    struct Case {
        double minx, maxx, miny, maxy;
        int sx, sy;
        double dx, dy;
    } cases[] = {
        {-5, 5, -5, 5, 1, 0, 1, 0},
        {-5, 5, -5, 5, 0, -1, 0, -1},
        {0, 1, 0, 70, -1, 1, -0.1, 5},
        {-1e-9, 1e-9, 3, 4, 1, 1, 1e-10, 0.1},
        {1e12, 1e12 + 3, -2e8, 2e8, 1, 1, 0.1, 5e7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxx);
        s.MINX = c.minx, s.MAXX = c.maxx, s.MINY = c.miny, s.MAXY = c.maxy;
        const WorldWindow w = pannedBySteps(s, c.sx, c.sy);
        EXPECT_TRUE(w.roundTicks);
        // Far from zero the sum is rounded to the doubles there.
        EXPECT_NEAR(w.MINX - c.minx, c.dx, std::max(1e-6 * std::fabs(c.dx), 1e-15 * std::fabs(c.minx)));
        EXPECT_NEAR(w.MAXY - c.maxy, c.dy, 1e-6 * std::fabs(c.dy));
    }
}

TEST(Zoom, ReplayDrawsDataPointsAndTheirJoin) {
    State s = ximo::testing::rectangularState();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    DrawnRecord record;
    DrawnEntry data;
    data.kind = DrawnKind::DataPlot;
    data.state = drawnStateOf(s);
    data.state.JOINANS = true;
    data.state.SYMBOLTYPE = 1; // "o"
    data.points = {{-1, 1}, {0, 2}, {nan, nan}, {1, 0}, {2, 1}};
    record.add(data);
    RecordingCanvas canvas(595, 380);
    replayPlot(s, record, canvas);
    std::size_t symbols = 0;
    for (const std::string& t : canvas.texts())
        symbols += t == "o";
    EXPECT_EQ(symbols, 4u);
    // Joined on each side of the unreadable row, not across it.
    const auto segments = canvas.segments();
    ASSERT_GE(segments.size(), 2u);
    const Point p0 = SHAPE(s, 0, 2), p1 = SHAPE(s, 1, 0);
    for (const auto& op : segments)
        EXPECT_FALSE(op.points.front() == p0 && op.points.back() == p1);
}
