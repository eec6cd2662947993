// Trace along a curve of the record.
#include "graph/trace.h"

#include "expr/evaluator.h"
#include "graph/mode_curve.h"
#include "graph/readout.h"
#include "plot/captions.h"
#include "plot/curve_point.h"
#include "plot/curve_sources.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ximo {

namespace {

// Follows a recorded drawing point by point, for a pointer position or for steps along it, and
// writes the readout. previousTraceable picks an entry, traceNear finds the starting point on it,
// and traceStep moves on from the point it is given. Data plots are followed by row, functions and
// sequences are evaluated at any x, and polar and parametric curves are walked again and searched.
// No position is kept between calls: the caller holds the TracePoint, whose row or parameter value
// is where the next step starts.
TracePoint traced(const CurvePoint& p) {
    TracePoint t;
    t.at = p.at;
    t.x = p.x;
    t.y = p.y;
    t.defined = p.defined;
    t.r = p.r;
    return t;
}

bool isFunction(const DrawnEntry& e) {
    return e.state.CHOICE != modes::polar && e.state.CHOICE != modes::parametric;
}

/// y = f(x) or a sequence of a mode-curve entry, at any x: its point source in the entry's
/// state.
class FunctionAt {
  public:
    FunctionAt(const State& window, const DrawnEntry& e)
        : m_s(restored(window, e)), m_ev(m_s), m_f(m_s, m_ev) {}

    TracePoint at(double x) { return traced(m_f.at(x)); }
    const State& state() const { return m_s; }

  private:
    // Starts from the current window and lays the entry's recorded state over it, in a copy, so
    // that evaluating an old curve leaves the caller's state alone.
    static State restored(const State& window, const DrawnEntry& e) {
        State s = window;
        restoreDrawnState(e.state, s);
        return s;
    }
    // The order of these members matters: they are initialised as declared, and the evaluator is
    // built from the state and the point source from both.
    State m_s;
    Evaluator m_ev;
    FunctionPoints m_f;
};

/// The points of a polar or parametric curve that trace goes through: those its walk draws
/// (at most a hundred thousand).
std::vector<CurvePoint> walkOf(const State& s, const DrawnEntry& e) {
    constexpr std::size_t most = 100000;
    return walkedPoints(s, e, most);
}

double pixelDistance(const State& s, double x, double y, int px, int py) {
    const Point q = SHAPE(s, x, y);
    const double dx = double(q.x) - px, dy = double(q.y) - py;
    // The squared distance in pixels, enough for finding the nearest point. Measuring in pixels
    // and not world units makes "nearest" match what is seen when the axes have different scales.
    return dx * dx + dy * dy;
}

} // namespace

bool traceable(const DrawnEntry& e) {
    return e.kind == DrawnKind::ModeCurve || (e.kind == DrawnKind::DataPlot && !e.points.empty());
}

std::optional<std::size_t> previousTraceable(const DrawnRecord& record, std::size_t from) {
    const auto& entries = record.entries();
    const std::size_t n = entries.size();
    for (std::size_t k = 1; k <= n; ++k) {
        // Goes backwards with wrap-around and tries the starting entry last: of 3 entries, from 0
        // gives 2, 1, 0. A start at or past the end begins with the last entry. Adding n before
        // subtracting k keeps the unsigned value from going below zero.
        const std::size_t i = (std::min(from, n) + n - k) % n;
        if (traceable(entries[i])) return i;
    }
    return std::nullopt;
}

std::optional<TracePoint> traceNear(const State& s, const DrawnEntry& e, int px, int py) {
    if (!traceable(e)) return std::nullopt;
    if (e.kind == DrawnKind::DataPlot) {
        std::optional<TracePoint> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < e.points.size(); ++i) {
            const auto [x, y] = e.points[i];
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            const double d = pixelDistance(s, x, y, px, py);
            if (d < bestDistance) {
                bestDistance = d;
                best = TracePoint{x, x, y, true, 0, i};
            }
        }
        return best;
    }
    if (isFunction(e)) {
        // Only the pointer's x counts for a function, so the point may lie far above or below the
        // pointer and may be undefined there.
        double x = UNSHAPE(s, px, py).x;
        if (e.sequence) x = SequencePoints::index(x);
        return FunctionAt(s, e).at(x);
    }
    std::optional<TracePoint> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const CurvePoint& p : walkOf(s, e)) {
        // Undefined points have no place on the plot to measure from. If none is defined, nothing
        // is returned.
        if (!p.defined) continue;
        const double d = pixelDistance(s, p.x, p.y, px, py);
        if (d < bestDistance) {
            bestDistance = d;
            best = traced(p);
        }
    }
    return best;
}

TracePoint traceStep(const State& s, const DrawnEntry& e, const TracePoint& p, int steps) {
    if (e.kind == DrawnKind::DataPlot) {
        // The next readable point in the direction of the step.
        long long i = static_cast<long long>(p.row);
        const long long n = static_cast<long long>(e.points.size());
        TracePoint q = p;
        for (int k = 0; k < std::abs(steps); ++k) {
            long long j = i + (steps > 0 ? 1 : -1);
            while (j >= 0 && j < n && !std::isfinite(e.points[std::size_t(j)].first))
                j += steps > 0 ? 1 : -1;
            // At either end the loop stops and the last row reached is kept, so a step that is too
            // long goes as far as it can.
            if (j < 0 || j >= n) break;
            i = j;
            const auto [x, y] = e.points[std::size_t(i)];
            q = TracePoint{x, x, y, true, 0, std::size_t(i)};
        }
        return q;
    }
    if (isFunction(e)) {
        FunctionAt curve(s, e);
        const State& c = curve.state();
        const double step = e.sequence ? 1.0 : c.STEP;
        // Inside the curve's own range; the window may show more of a function than was drawn.
        const double low = std::min(c.DMINX, s.MINX), high = std::max(c.DMAXX, s.MAXX);
        // The step comes from the entry's state c: at 2 with STEP 0.5, three steps lead to 3.5.
        // The limits join the curve's range and the window's, so trace can go on wherever either
        // extends.
        return curve.at(std::clamp(p.at + steps * step, low, high));
    }
    // Along the points the walk draws, from the one at p's t (or the nearest t), to the ends.
    const std::vector<CurvePoint> walk = walkOf(s, e);
    if (walk.empty()) return p;
    std::size_t from = 0;
    for (std::size_t i = 1; i < walk.size(); ++i)
        if (std::fabs(walk[i].at - p.at) < std::fabs(walk[from].at - p.at)) from = i;
    const long long last = static_cast<long long>(walk.size()) - 1;
    // Signed arithmetic lets a negative step pass below 0 before it is clamped: from index 2, -5
    // steps give 0. Undefined points stay in the walk, so a step can land on one.
    const long long to = std::clamp(static_cast<long long>(from) + steps, 0LL, last);
    return traced(walk[std::size_t(to)]);
}

std::string traceName(const DrawnEntry& e) {
    if (e.kind == DrawnKind::DataPlot) return "Data";
    State s;
    restoreDrawnState(e.state, s);
    return functionCaption(s);
}

std::string traceReadout(const DrawnEntry& e, const TracePoint& p, int digits) {
    auto number = [digits](double v) { return readoutNumber(v, digits); };
    const std::string y = p.defined ? number(p.y) : std::string("undefined");
    if (e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::polar)
        return " t=" + number(p.at) + " , r=" + (p.defined ? number(p.r) : y);
    if (e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::parametric)
        return " t=" + number(p.at) + " , x=" + (p.defined ? number(p.x) : y) + " , y=" + y;
    return " x=" + number(p.x) + " , y=" + y;
}

} // namespace ximo
