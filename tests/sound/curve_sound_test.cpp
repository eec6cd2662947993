// A curve of the record heard and spoken: its sound path over the window, the cues of a step
// of trace, the traced point in words and the shape of the curve in words.
#include "plot/drawn_record.h"
#include "sound/curve_sound.h"
#include "sound/spoken.h"
#include "state/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace ximo {
namespace {

// Puts the mode and formula into s, then copies them out as a drawn entry through drawnStateOf.
// The mode is set first because it decides which formula members are filled. A parametric f is cut
// at its semicolon: "4*cos(t);4*sin(t)" gives XFUNC "4*cos(t)" and YFUNC "4*sin(t)". The state
// passed in stays changed, so a later call on the same s starts from what this one left.
DrawnEntry entryOf(State& s, char mode, const std::string& f) {
    s.CHOICE = mode;
    if (mode == modes::parametric) {
        const auto semi = f.find(';');
        s.XFUNC = f.substr(0, semi);
        s.YFUNC = f.substr(semi + 1);
    } else {
        s.SFUNC = f;
    }
    DrawnEntry e;
    e.state = drawnStateOf(s);
    return e;
}

TEST(CurveSound, AFunctionSoundsOverTheWindowAndOnlyWhereDefined) {
    State s;
    s.MINX = -2, s.MAXX = 2; // the walk runs over -5..5: beyond the window is outside 0..1
    const SoundPath path = curveSound(s, entryOf(s, modes::rectangular, "sqrt(x)"), {1});
    ASSERT_FALSE(path.points.empty());
    EXPECT_EQ(path.minY, s.MINY);
    EXPECT_EQ(path.maxY, s.MAXY);
    // The join limit is one and a half steps as a share of the window: 1.5 * 0.1 / 4 = 0.0375.
    // Neighbouring points, 0.025 apart, are joined, while a missing point leaves a gap of 0.05
    // that is not.
    EXPECT_NEAR(path.longestJoin, 1.5 * 0.1 / 4, 1e-12);
    // The mark at x = 1 becomes a place along the sweep: (1 + 2) / 4 = 0.75.
    EXPECT_EQ(path.marks, std::vector<double>{0.75});
    for (const SoundPoint& p : path.points) {
        // Turns pos back into x, so pos 0 is the left edge at -2 and pos 1 the right edge at 2.
        const double x = -2 + 4 * p.pos;
        SCOPED_TRACE(x);
        // The small margin leaves out a point that should lie at 0 but lands a rounding error to
        // its left.
        if (x < -1e-9) {
            EXPECT_FALSE(p.defined && std::isfinite(p.y));
        }
        if (p.defined) {
            // The max keeps the reference root from becoming NaN when x is a hair below 0.
            EXPECT_NEAR(p.y, std::sqrt(std::max(x, 0.0)), 1e-7);
        }
        // For a function the place between the speakers is pos itself, held to 0..1 because the
        // walk goes a little past the window.
        EXPECT_EQ(p.pan, std::clamp(p.pos, 0.0, 1.0));
    }
    // The walk is cut short past the window's right edge.
    EXPECT_LT(path.points.back().pos, 1.1);
    EXPECT_GE(path.points.back().pos, 1.0);
}

TEST(CurveSound, ASequenceHoldsItsTermsAndAParametricCurveFollowsT) {
    State s;
    DrawnEntry seq = entryOf(s, modes::rectangular, "n");
    seq.sequence = SequenceOptions{};
    const SoundPath terms = curveSound(s, seq);
    EXPECT_TRUE(terms.held);
    // Terms of the sequence stand 1 apart, so one and a half of them in a window 10 wide make
    // 0.15.
    EXPECT_NEAR(terms.longestJoin, 1.5 / 10, 1e-12);

    State p;
    p.MINT = 0, p.MAXT = 6;
    // On a parametric curve pos runs with t over MINT..MAXT and not with x, so the mark at t = 3
    // of 0..6 falls at 0.5.
    const SoundPath circle = curveSound(p, entryOf(p, modes::parametric, "4*cos(t);4*sin(t)"), {3});
    ASSERT_FALSE(circle.points.empty());
    EXPECT_FALSE(circle.held);
    EXPECT_EQ(circle.marks, std::vector<double>{0.5});
    for (const SoundPoint& q : circle.points) {
        const double t = 6 * q.pos;
        SCOPED_TRACE(t);
        EXPECT_NEAR(q.y, 4 * std::sin(t), 1e-9);
        EXPECT_NEAR(q.pan, (4 * std::cos(t) + 5) / 10, 1e-9); // by x over the window
    }

    DrawnEntry line;
    line.kind = DrawnKind::VerticalLine;
    // A vertical line has no single y for each x to give a pitch, so its path is empty and there
    // is nothing to play.
    EXPECT_TRUE(curveSound(s, line).points.empty());
}

TEST(TraceTone, PitchByYPlaceByX) {
    State s; // the window -5..5 both ways
    // Pitch climbs three octaves from 220 Hz at the bottom of the window to 1760 Hz at the top,
    // and pan is (x + 5) / 10. Both are clamped, so x = -9 sounds fully left and y = -9 as the
    // bottom. A point without a value has no pitch but still has its place: x = 1 gives 0.6.
    struct Case {
        const char* name;
        TracePoint p;
        std::optional<double> hz;
        double pan;
    } cases[] = {
        {"the middle", {0, 0, 0, true}, 220 * std::exp2(1.5), 0.5},
        {"top right", {5, 5, 5, true}, 1760, 1},
        {"beyond the left edge, below", {-9, -9, -9, true}, 220, 0},
        {"no value: silence", {1, 1, 0, false}, std::nullopt, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TraceTone t = traceTone(s, c.p);
        // Stops the test here if only one side has a pitch, since both are dereferenced below.
        ASSERT_EQ(t.hz.has_value(), c.hz.has_value());
        if (t.hz) {
            EXPECT_NEAR(*t.hz, *c.hz, 1e-9);
        }
        EXPECT_NEAR(t.pan, c.pan, 1e-12);
    }
}

TEST(TraceCues, CrossingsMarksAndEdges) {
    State s; // the window -5..5 both ways
    // The first member of a trace point is the traced parameter, which for a function is x itself,
    // hence x twice.
    auto at = [](double x, double y, bool defined = true) { return TracePoint{x, x, y, defined}; };
    const std::vector<double> marks{1.25};
    // The cues depend on the step, not on the new point alone. Arriving on the axis clicks and
    // leaving it does not, so a zero hit exactly is heard once. A jump from 900 to -900 has both
    // ends outside the window and counts as a pole. An edge sounds on arrival, also when trace
    // starts there, but not while the point stays on it. A crossing needs an earlier point with a
    // value.
    struct Case {
        const char* name;
        std::optional<TracePoint> from;
        TracePoint to;
        std::vector<Cue> cues;
    } cases[] = {
        {"a step over the axis", at(0.1, -0.2), at(0.2, 0.3), {Cue::AxisCrossing}},
        {"onto the axis", at(0.1, -0.2), at(0.2, 0), {Cue::AxisCrossing}},
        {"off the axis again: no second click", at(0.2, 0), at(0.3, 0.2), {}},
        {"a pole's jump across the window", at(1.5, 900), at(1.6, -900), {}},
        {"from no value", at(0.1, 0, false), at(0.2, 1), {}},
        {"trace starting", std::nullopt, at(0.2, 1), {}},
        {"past a mark", at(1.2, 2), at(1.3, 2), {Cue::Mark}},
        {"back past a mark", at(1.3, 2), at(1.2, 2), {Cue::Mark}},
        {"onto a mark", at(1.2, 2), at(1.25, 2), {Cue::Mark}},
        {"the right edge", at(4.9, 1), at(5, 1), {Cue::Edge}},
        {"beyond the left edge", at(-4.95, 1), at(-5.05, 1), {Cue::Edge}},
        {"staying at the edge is quiet", at(5, 1), at(5, 1), {}},
        {"an edge where trace starts", std::nullopt, at(-5, 1), {Cue::Edge}},
        {"everything at once", at(4.9, -1), at(5, 1), {Cue::AxisCrossing, Cue::Edge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared in order, so a step that crosses the axis and reaches an edge
        // must give the crossing first.
        EXPECT_EQ(traceCues(s, c.from, c.to, marks), c.cues);
    }
}

TEST(SpokenTrace, ThePointInWords) {
    State s;
    // The three entries come from one State that entryOf changes each time, so each must carry its
    // own mode and formulas for the words to come out right.
    const DrawnEntry f = entryOf(s, modes::rectangular, "x^2");
    const DrawnEntry polar = entryOf(s, modes::polar, "2");
    const DrawnEntry par = entryOf(s, modes::parametric, "t;t");
    struct Case {
        const char* name;
        // Only a reference is held, so the entries above have to outlive the table.
        const DrawnEntry& e;
        TracePoint p;
        std::string said;
    } cases[] = {
        {"y = f(x)", f, {1.5, 1.5, 2.25, true}, "x 1.5, y 2.25"},
        {"six digits", f, {1.0 / 3, 1.0 / 3, 1e-7, true}, "x 0.333333, y 1e-07"},
        {"no negative zero", f, {-0.0, -0.0, 0, true}, "x 0, y 0"},
        {"no value", f, {-1, -1, 0, false}, "x -1, y undefined"},
        {"polar", polar, {0.5, 1.7, 0.9, true, 2}, "t 0.5, r 2"},
        {"parametric", par, {0.5, 0.5, 0.5, true}, "t 0.5, x 0.5, y 0.5"},
        {"parametric without a value", par, {0.5, 0, 0, false}, "t 0.5, x undefined, y undefined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Numbers are said with six significant digits, and -0.0 is said as 0. A polar point is
        // spoken by t and r, where r is the fifth member of the point; its x and y are left out.
        EXPECT_EQ(spokenTrace(c.e, c.p), c.said);
    }
}

TEST(CurveShapeWords, WhereDefinedZerosAndRange) {
    // The ranges come from the points walked, not from limits. For 1/(x-0.05) the ends -20.41 and
    // 19.61 are the values at about x = 0.001 and 0.101, the nearest points on each side of the
    // pole. Both lie outside the window's y range, so the change of sign is not reported as a
    // zero.
    struct Case {
        const char* name;
        char mode;
        const char* f;
        std::string said;
    } cases[] = {
        {"everywhere, three zeros", modes::rectangular, "sin(x)",
         "Defined across the window. Crosses the x-axis near x = -3.142, 0, 3.142. y from -0.9999 to "
         "0.9999."},
        {"half the window", modes::rectangular, "sqrt(x)",
         "Defined from x = 0 to 5. Crosses the x-axis near x = 0. y from 0 to 2.236."},
        {"no zero", modes::rectangular, "x^2+1",
         "Defined across the window. Does not cross the x-axis in the window. y from 1 to 26."},
        {"a pole is no zero", modes::rectangular, "1/(x-0.05)",
         "Defined across the window. Does not cross the x-axis in the window. y from -20.41 to 19.61."},
        {"nowhere", modes::rectangular, "sqrt(-1-x^2)", "Not defined in the window."},
        {"a circle", modes::parametric, "2*cos(t);2*sin(t)", "x from -2 to 2, y from -2 to 2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        s.MINT = 0, s.MAXT = 6.3;
        // With a step of pi/20, ten steps make a quarter turn, so the walk lands on the extremes
        // of the circle and the range reads exactly -2 to 2. Steps of 0.1 would pass beside them.
        // MAXT of 6.3 is just beyond a full turn.
        s.STEP = c.mode == modes::parametric ? 3.14159265358979 / 20 : 0.1;
        EXPECT_EQ(curveShapeWords(s, entryOf(s, c.mode, c.f)), c.said);
    }
    State s;
    DrawnEntry ray;
    ray.kind = DrawnKind::Ray;
    // A ray has no shape to describe, and the answer is an empty string rather than a sentence.
    EXPECT_EQ(curveShapeWords(s, ray), "");
}

} // namespace
} // namespace ximo
