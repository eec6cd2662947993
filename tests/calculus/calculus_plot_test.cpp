// The calculus drawings as the record keeps them: what each draws on a canvas, its caption,
// and why bad input draws nothing.
#include "calculus/calculus_plot.h"
#include "graph/drawn_replay.h"
#include "graph/marked_points.h"
#include "plot/plot_surface.h"
#include "support/plot_states.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using Kind = RecordingCanvas::Kind;

// The colour is set after the state is copied, since the copy would overwrite it. What value means
// depends on the kind: the lower limit a for an antiderivative, the point x for a tangent, normal
// or secant. Only the secant rows pass an h other than 0.
DrawnEntry entryOf(const State& s, DrawnKind kind, double value = 0, double h = 0) {
    DrawnEntry e;
    e.kind = kind;
    e.state = drawnStateOf(s);
    e.state.DCOLOR = calculusColor(kind);
    e.value = value;
    e.h = h;
    return e;
}

State curve(const std::string& formula) {
    State s = testing::rectangularState();
    s.SFUNC = formula;
    return s;
}

// The world points a drawing joined with lines, in its colour.
std::vector<WorldPoint> linePoints(const State& s, const RecordingCanvas& c, Color colour) {
    std::vector<WorldPoint> points;
    // Only the end of each line is taken, so one LineTo gives one point. The points have been
    // through pixels and back, so callers must allow for rounding.
    for (const auto& op : c.opsOf(Kind::LineTo))
        if (op.pen == colour) points.push_back(UNSHAPE(s, op.points.back().x, op.points.back().y));
    return points;
}

TEST(CalculusPlot, DerivedCurvesRunThroughTheirClosedForms) {
    struct Case {
        const char* formula;
        DrawnKind kind;
        double a;
        double (*expected)(double);
    };
    // Each antiderivative is zero at its own a: x^4/4 - 1.5x^2 vanishes at 0, and sin(x) - sin(1)
    // vanishes at 1.
    const Case cases[] = {
        {"x^3-3*x", DrawnKind::Derivative, 0, [](double x) { return 3 * x * x - 3; }},
        {"x^3-3*x", DrawnKind::SecondDerivative, 0, [](double x) { return 6 * x; }},
        {"x^3-3*x", DrawnKind::Antiderivative, 0, [](double x) { return x * x * x * x / 4 - 1.5 * x * x; }},
        {"cos(x)", DrawnKind::Antiderivative, 1, [](double x) { return std::sin(x) - std::sin(1.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const State s = curve(c.formula);
        RecordingCanvas canvas;
        drawCalculusEntry(s, entryOf(s, c.kind, c.a), canvas, 0);
        const std::vector<WorldPoint> points = linePoints(s, canvas, calculusColor(c.kind));
        // Without enough points the loop below would have little or nothing to check and could
        // pass on an empty drawing.
        ASSERT_GT(points.size(), 100u);
        // On the curve wherever it is in the window, within the few pixels that mapping a
        // pixel back to the plane and rounding leave.
        const double pixelY = (s.MAXY - s.MINY) / (s.FLO - s.FHI);
        const double pixelX = (s.MAXX - s.MINX) / (s.FRIGHT - s.FLEFT);
        std::size_t inside = 0;
        for (const WorldPoint& p : points) {
            // The curve's values three pixels to either side give the band the point must fall in.
            // On a steep stretch a small error in x becomes a large one in y: 3x^2 - 3 has slope
            // 12 at x = 2, so one pixel sideways moves y by 12 pixel widths.
            const double y1 = c.expected(p.x - 3 * pixelX), y2 = c.expected(p.x + 3 * pixelX);
            // A band that reaches past the top or bottom is skipped, because the drawing may be
            // cut off there and its points need not follow the formula.
            if (std::min(y1, y2) < s.MINY || std::max(y1, y2) > s.MAXY) continue;
            ++inside;
            EXPECT_GE(p.y, std::min(y1, y2) - 2.5 * pixelY) << "x = " << p.x;
            EXPECT_LE(p.y, std::max(y1, y2) + 2.5 * pixelY) << "x = " << p.x;
        }
        // The skip above could pass over every point, so this makes sure that some were really
        // compared.
        EXPECT_GT(inside, 10u);
    }
}

TEST(CalculusPlot, AnAntiderivativeStopsWhereFCannotBeIntegrated) {
    // 1/x from a = 1: no value at or beyond the pole, on either side of it.
    const State s = curve("1/x");
    RecordingCanvas canvas;
    drawCalculusEntry(s, entryOf(s, DrawnKind::Antiderivative, 1), canvas, 0);
    const std::vector<WorldPoint> points = linePoints(s, canvas, calculusColors::antiderivative);
    // An empty drawing would satisfy the loop below without testing anything.
    ASSERT_FALSE(points.empty());
    for (const WorldPoint& p : points)
        EXPECT_GT(p.x, 0) << p.y;
}

TEST(CalculusPlot, LinesCrossTheWindowWithTheirCaptions) {
    struct Case {
        DrawnKind kind;
        double x, h;
        double slope;
        const char* caption;
    };
    // For x^2 at 1 the tangent is y = 2x - 1, and the normal has slope -1/2 through (1, 1), hence
    // the intercept 1.5. The secant's slope is 2 + h: (2.25 - 1)/0.5 = 2.5, and 1.999 for h =
    // -0.001. Signs inside the equations are the typographic minus U+2212, while the slope and h
    // values keep the plain hyphen.
    const Case cases[] = {
        {DrawnKind::Tangent, 1, 0, 2, "tangent at x = 1.0000: y = 2.0000x \u2212 1.0000, slope 2.0000"},
        {DrawnKind::Normal, 1, 0, -0.5, "normal at x = 1.0000: y = \u22120.5000x + 1.5000, slope -0.5000"},
        {DrawnKind::Secant, 1, 0.5, 2.5,
         "secant at x = 1.0000, h = 0.5: (f(x+h) \u2212 f(x))/h = 2.5000, f\u2032(x) = 2.0000"},
        {DrawnKind::Secant, 1, -1e-3, 1.999,
         "secant at x = 1.0000, h = -0.001: (f(x+h) \u2212 f(x))/h = 1.9990, f\u2032(x) = 2.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const State s = curve("x^2");
        const DrawnEntry e = entryOf(s, c.kind, c.x, c.h);
        EXPECT_EQ(calculusCaption(e), c.caption);
        RecordingCanvas canvas;
        drawCalculusEntry(s, e, canvas, 2);
        const std::vector<RecordingCanvas::Op> lines = canvas.opsOf(Kind::LineTo);
        // The line must be a single segment, since its first and last points are taken as the two
        // ends.
        ASSERT_EQ(lines.size(), 1u);
        const WorldPoint from = UNSHAPE(s, lines[0].points.front().x, lines[0].points.front().y);
        const WorldPoint to = UNSHAPE(s, lines[0].points.back().x, lines[0].points.back().y);
        // The tolerance covers ends rounded to whole pixels. It is too wide to tell 1.999 from 2;
        // the caption comparison does that.
        EXPECT_NEAR((to.y - from.y) / (to.x - from.x), c.slope, 0.05);
        // From edge to edge of the window (within a pixel of its frame).
        const auto atEdge = [&](const WorldPoint& p) {
            // A line may leave through a side or through the top or bottom, depending on its
            // slope, so touching any one of the four edges is enough.
            return std::fabs(p.x - s.MINX) < 0.03 || std::fabs(p.x - s.MAXX) < 0.03 ||
                   std::fabs(p.y - s.MINY) < 0.03 || std::fabs(p.y - s.MAXY) < 0.03;
        };
        EXPECT_TRUE(atEdge(from) && atEdge(to));
        // A ring at the point (and at the secant's second point), the caption on row 2.
        EXPECT_EQ(canvas.opsOf(Kind::Ellipse).size(), c.kind == DrawnKind::Secant ? 2u : 1u);
        const std::vector<RecordingCanvas::Op> texts = canvas.opsOf(Kind::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.caption);
        EXPECT_EQ(texts[0].fontColor, calculusColor(c.kind));
        // With no recorded position the value falls back to 0, which fails the check instead of
        // indexing an empty list.
        EXPECT_GT(texts[0].points.empty() ? 0 : texts[0].points[0].y, 2);
    }
}

TEST(CalculusPlot, BadInputIsRefusedWithItsReason) {
    struct Case {
        const char* what;
        const char* formula;
        DrawnKind kind;
        double x, h;
        const char* says; // empty: it draws
    };
    // The window's right edge is at 5 and belongs to it: a tangent at 5 and a secant with 1 + 4 =
    // 5 draw, while 5.01 and 1 + 4.5 = 5.5 are refused. The root of -1 - x^2 has no real value for
    // any x, abs(x) has slopes -1 and 1 meeting at 0, and 1/(x-2) has its pole exactly at x + h =
    // 2.
    const Case cases[] = {
        {"a derivative", "x^3", DrawnKind::Derivative, 0, 0, ""},
        {"no value anywhere", "sqrt(-1-x^2)", DrawnKind::Derivative, 0, 0, "f\u2032 has no value anywhere"},
        {"does not parse", "x+*", DrawnKind::Derivative, 0, 0, "does not parse"},
        {"F with nothing to integrate", "sqrt(-1-x^2)", DrawnKind::Antiderivative, 0, 0,
         "F has no value anywhere"},
        {"F from nowhere", "x", DrawnKind::Antiderivative, INFINITY, 0, "lower limit"},
        {"a tangent", "x^2", DrawnKind::Tangent, 5, 0, ""},
        {"tangent beyond the window", "x^2", DrawnKind::Tangent, 5.01, 0, "lies outside the window"},
        {"tangent at a corner", "abs(x)", DrawnKind::Tangent, 0, 0, "no derivative"},
        {"normal without a value", "ln(x)", DrawnKind::Normal, -1, 0, "no value"},
        {"h = 0", "x^2", DrawnKind::Secant, 1, 0, "h other than 0"},
        {"x + h beyond the window", "x^2", DrawnKind::Secant, 1, 4.5, "must lie in the window"},
        {"x + h at the window's edge", "x^2", DrawnKind::Secant, 1, 4, ""},
        {"x + h without a value", "1/(x-2)", DrawnKind::Secant, 1, 1, "no value"},
        {"no marks", "x", DrawnKind::Marks, 0, 0, "no points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const State s = curve(c.formula);
        const std::string why = calculusRefusal(s, entryOf(s, c.kind, c.x, c.h));
        // An empty expectation needs an exact comparison, because searching for an empty string
        // succeeds in any refusal text.
        if (*c.says == '\0')
            EXPECT_EQ(why, "");
        else
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

TEST(CalculusPlot, PointsOfTheCurveAndIntersectionsOfTheLatestTwo) {
    State s = curve("x^3-3*x");
    const PointSearch found = pointsOfCurve(s);
    ASSERT_EQ(found.why, "");
    // The zeros are 0 and ±√3 and the extrema lie at ±1. The origin counts three times, as a zero,
    // as the inflection and as the y-intercept, so marks of different kinds at one place are not
    // merged.
    EXPECT_EQ(found.points.size(), 7u); // three zeros, two extrema, an inflection, the y-intercept

    // Over a window where f, f' and f'' keep their signs and x = 0 is not in it.
    s.SFUNC = "x^2+1";
    // From 2 to 4, x^2 + 1 runs from 5 to 17, its slope from 4 to 8, and its second derivative
    // stays 2, so there is nothing to mark. Each bound is changed together with its D counterpart
    // to keep the pair equal.
    s.MINX = s.DMINX = 2;
    s.MAXX = s.DMAXX = 4;
    EXPECT_NE(pointsOfCurve(s).why.find("no zeros"), std::string::npos);

    struct Case {
        const char* what;
        std::vector<std::string> curves; // drawn in this order
        std::size_t points;
        const char* says;
    };
    // The parabolas x^2 and 2 - x^2 meet at (-1, 1) and (1, 1). The last pair never meets, one
    // staying at or above 1 and the other at or below -1. The pair x^2 and x*x shows that sameness
    // is not decided by comparing the formula text.
    const Case cases[] = {
        {"two parabolas", {"x^2", "2-x^2"}, 2, ""},
        {"the latest two of three", {"x", "x^2", "2-x^2"}, 2, ""},
        {"one curve", {"x^2"}, 0, "Draw two curves"},
        {"one curve twice", {"x^2", "x^2"}, 0, "same curve"},
        {"two forms of one curve", {"x^2", "x*x"}, 0, "same"},
        {"apart", {"x^2+1", "-x^2-1"}, 0, "do not meet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State w = curve("0");
        DrawnRecord record;
        for (const std::string& f : c.curves) {
            w.SFUNC = f;
            // The state is recorded on each pass, before the next one overwrites SFUNC, so every
            // entry stands for its own formula.
            record.add({DrawnKind::ModeCurve, drawnStateOf(w), std::nullopt, 0, {}, {}});
        }
        const PointSearch met = intersectionsOfLatestCurves(w, record);
        // A refused search must return no points as well as a reason.
        EXPECT_EQ(met.points.size(), c.points);
        if (*c.says == '\0')
            EXPECT_EQ(met.why, "");
        else
            EXPECT_NE(met.why.find(c.says), std::string::npos) << met.why;
        for (const MarkedPoint& m : met.points)
            EXPECT_EQ(m.kind, MarkKind::Intersection);
    }
}

TEST(CalculusPlot, TheReplayDrawsCalculusEntriesThroughItsDrawerWithTheirCaptionRows) {
    const State s = curve("x^2");
    DrawnRecord record;
    record.add({DrawnKind::ModeCurve, drawnStateOf(s), std::nullopt, 0, {}, {}});
    record.add(entryOf(s, DrawnKind::Derivative));
    DrawnEntry marks = entryOf(s, DrawnKind::Marks);
    marks.marks = {{MarkKind::Minimum, 0, 0}};
    record.add(marks);
    record.add(entryOf(s, DrawnKind::Tangent, 1));
    std::vector<std::pair<DrawnKind, int>> drawn;
    RecordingCanvas canvas;
    replayPlot(s, record, canvas, {}, [&](const State&, const DrawnEntry& e, Canvas&, int row) {
        drawn.push_back({e.kind, row});
    });
    // The mode curve is missing because the replay does not hand it to this drawer. Marks receive
    // row 1 but use none up, so the tangent after them gets row 1 too.
    const std::vector<std::pair<DrawnKind, int>> expected{
        {DrawnKind::Derivative, 0}, {DrawnKind::Marks, 1}, {DrawnKind::Tangent, 1}};
    EXPECT_EQ(drawn, expected);
    // The number counts entries from the start of the record. Before 4, the end of the record, the
    // derivative and the tangent each hold a row; before 1 there is only the mode curve, which
    // holds none.
    EXPECT_EQ(captionRowsBefore(record, 4), 2);
    EXPECT_EQ(captionRowsBefore(record, 1), 0);
}

TEST(MarkedPoints, RowsAndTheMarkTraceSnapsTo) {
    const State s = curve("x^2");
    DrawnRecord record;
    DrawnEntry marks;
    marks.kind = DrawnKind::Marks;
    marks.marks = {{MarkKind::Maximum, -1, 2}, {MarkKind::YIntercept, 0, -0.5}};
    record.add(marks);
    const std::vector<MarkRow> rows = markRows(marks.marks);
    // Rows keep the order of the marks, with tabs between the fields and six decimals for each
    // coordinate.
    EXPECT_EQ(markRowsText(rows), "maximum\t-1.000000\t2.000000\ny-intercept\t0.000000\t-0.500000\n");
    const Point max = SHAPE(s, -1, 2);
    struct Case {
        int dx, dy;
        bool snaps;
    };
    // The reach is a circle of 6 pixels with its rim included. (3, -4) is 5 away and (6, 0)
    // exactly 6, so both snap. (5, 4) is about 6.4 away and does not, though each offset alone is
    // under 6.
    for (const Case& c :
         {Case{0, 0, true}, Case{3, -4, true}, Case{6, 0, true}, Case{5, 4, false}, Case{0, 7, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const std::optional<MarkedPoint> m = nearestMark(s, record, max.x + c.dx, max.y + c.dy, 6);
        EXPECT_EQ(m.has_value(), c.snaps);
        // The rows that must not snap return no mark, so the kind can be read only when there is
        // one.
        if (m) {
            EXPECT_EQ(m->kind, MarkKind::Maximum);
        }
    }
}

} // namespace
} // namespace ximo
