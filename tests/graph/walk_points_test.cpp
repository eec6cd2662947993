// Trace and Fit Curve read a curve at the points its walk draws, for every kind of curve: the
// walk reports the points it draws, a trace lands on them and steps through them in order,
// and a fit spans their values.
#include "graph/mode_curve.h"
#include "graph/trace.h"
#include "graph/zoom.h"
#include "plot/null_canvas.h"
#include "plot/plot_surface.h"
#include "support/plot_states.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace ximo;

namespace {

/// Keeps where every line of the curve ends, exactly.
class LineEnds : public NullCanvas {
  public:
    void lineToExact(const PixelPoint& p) override { ends.push_back(p.exact); }
    std::vector<PointF> ends;
};

struct WalkCase {
    const char* what;
    char mode;
    const char* f; // SFUNC, or XFUNC;YFUNC of a parametric curve
    double from, to, step;
    bool sequence;
    bool inWindow; // the curve never leaves the window's y range (no pen lifts at its edges)
};

const WalkCase walkCases[] = {
    {"y = f(x) on a grid of added steps", modes::rectangular, "x^3-2*x", -2, 2, 0.1, false, true},
    {"y = f(x) off to the right of its undefined half", modes::rectangular, "sqrt(x)", -5, 5, 0.1, false,
     true},
    {"y = f(x) across a pole", modes::rectangular, "1/x", -5, 5, 0.1, false, false},
    {"y = f(x) of mode 5", modes::integrals, "x^2/5", -5, 5, 0.25, false, true},
    {"a sequence from a rounded start", modes::rectangular, "3/x", -4.5, 5, 0.1, true, false},
    {"a rose", modes::polar, "2+sin(3*t)", 0, 6.3, 0.05, false, true},
    {"a spiral, whose last t is off the grid", modes::polar, "t/3", 0, 10, 0.3, false, true},
    {"a polar curve with undefined stretches", modes::polar, "sqrt(sin(2*t))*4", 0, 6.3, 0.07, false, true},
    {"a Lissajous figure, whose last t is off the grid", modes::parametric, "4*cos(3*t);4*sin(2*t)", 0, 6.3,
     0.1, false, true},
    {"a parametric curve undefined for t < 0", modes::parametric, "t;sqrt(t)", -1, 3, 0.15, false, true},
};

DrawnEntry entryOf(const State& s, const WalkCase& c) {
    DrawnEntry e;
    e.state = drawnStateOf(s);
    e.state.CHOICE = c.mode;
    const std::string f = c.f;
    if (c.mode == modes::parametric) {
        e.state.XFUNC = f.substr(0, f.find(';'));
        e.state.YFUNC = f.substr(f.find(';') + 1);
    } else {
        e.state.SFUNC = f;
    }
    if (c.mode == modes::polar || c.mode == modes::parametric)
        e.state.MINT = c.from, e.state.MAXT = c.to;
    else
        e.state.DMINX = c.from, e.state.DMAXX = c.to;
    e.state.STEP = c.step;
    if (c.sequence) e.sequence = SequenceOptions{};
    return e;
}

bool same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void expectSame(const TracePoint& t, const CurvePoint& p) {
    EXPECT_TRUE(same(t.at, p.at)) << t.at << " " << p.at;
    EXPECT_TRUE(same(t.x, p.x)) << t.x << " " << p.x;
    EXPECT_TRUE(same(t.y, p.y)) << t.y << " " << p.y;
    EXPECT_EQ(t.defined, p.defined);
    if (p.defined) {
        EXPECT_TRUE(same(t.r, p.r));
    }
}

} // namespace

TEST(WalkPoints, TraceAndFitMeetTheDrawnPoints) {
    const State s = ximo::testing::rectangularState();
    for (const WalkCase& c : walkCases) {
        SCOPED_TRACE(c.what);
        const DrawnEntry e = entryOf(s, c);

        // Draw it as a redraw does, keeping what the walk reports.
        State w = s;
        restoreDrawnState(e.state, w);
        w.DRAWING = true;
        Evaluator ev(w);
        LineEnds canvas;
        PictureOnlyHost host(w);
        std::vector<CurvePoint> walked;
        const CurvePointSink keep = [&](const CurvePoint& p) { walked.push_back(p); };
        ModeCurveOptions options;
        options.sequence = e.sequence;
        options.carryOn = [] { return false; };
        options.drawn = &keep;
        drawModeCurve(w, ev, canvas, host, options);
        ASSERT_GT(walked.size(), 5u);

        // What it reports is what it drew: every line ends at a reported point, in order.
        if (c.inWindow && !c.sequence) {
            std::size_t k = 0;
            for (const PointF& end : canvas.ends) {
                while (k < walked.size() && !(shapePoint(s, walked[k].x, walked[k].y).exact == end))
                    ++k;
                ASSERT_LT(k, walked.size()) << "a line ends at " << end.x << ", " << end.y;
            }
        }
        EXPECT_EQ(walkedPoints(s, e, walked.size()).size(), walked.size());
        EXPECT_EQ(walkedPoints(s, e, 5).size(), 5u);

        const bool function = c.mode != modes::polar && c.mode != modes::parametric;
        if (function) {
            // A function's trace is its value wherever the pointer is: at each walked x, the
            // walked value.
            for (const CurvePoint& p : walked) {
                TracePoint at;
                at.at = p.at;
                expectSame(traceStep(s, e, at, 0), p);
            }
        } else {
            // A polar or parametric trace lands on a walked point and steps through them all.
            for (std::size_t i = 0; i < walked.size(); i += 7) {
                if (!walked[i].defined) continue;
                const Point pointer = SHAPE(s, walked[i].x, walked[i].y);
                const auto near = traceNear(s, e, pointer.x, pointer.y);
                ASSERT_TRUE(near);
                const auto on = std::find_if(walked.begin(), walked.end(), [&](const CurvePoint& p) {
                    return same(p.at, near->at) && same(p.x, near->x) && same(p.y, near->y);
                });
                EXPECT_NE(on, walked.end()) << "t = " << near->at;
            }
            TracePoint p;
            p.at = walked.front().at;
            p = traceStep(s, e, p, 0);
            expectSame(p, walked.front());
            for (std::size_t i = 1; i < walked.size(); ++i) {
                p = traceStep(s, e, p, 1);
                expectSame(p, walked[i]);
            }
            expectSame(traceStep(s, e, p, 1), walked.back()); // the last one stays
            expectSame(traceStep(s, e, p, -100000), walked.front());
        }

        // Fit Curve spans the walked values whose x is in the window.
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (const CurvePoint& p : walked)
            if (p.defined && std::isfinite(p.y) && s.MINX <= p.x && p.x <= s.MAXX) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
        DrawnRecord record;
        record.add(e);
        const auto fit = fitCurveWindow(s, record);
        ASSERT_TRUE(fit);
        const double margin = (high - low) * 0.05;
        if (std::string(c.what).find("pole") != std::string::npos) {
            // Beside a pole the fit keeps to the curve's finite part (zoom_test has its rule).
            EXPECT_GE(fit->MINY, low - margin);
            EXPECT_LE(fit->MAXY, high + margin);
            EXPECT_LT(fit->MAXY - fit->MINY, (high - low) / 10);
        } else {
            EXPECT_EQ(fit->MINY, low - margin);
            EXPECT_EQ(fit->MAXY, high + margin);
        }
    }
}
