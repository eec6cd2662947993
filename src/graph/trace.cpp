// Trace along a curve of the record.
#include "graph/trace.h"

#include "expr/evaluator.h"
#include "plot/formula.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ximo {

namespace {

bool isFunction(const DrawnEntry& e) {
    return e.state.CHOICE != modes::polar && e.state.CHOICE != modes::parametric;
}

/// Evaluates the curve of a mode-curve entry, as its walk does (PARSE's value, bit for bit).
class CurveAt {
  public:
    CurveAt(const State& window, const DrawnEntry& e)
        : m_s(restored(window, e)), m_ev(m_s), m_f(m_ev, m_s.SFUNC), m_x(m_ev, m_s.XFUNC),
          m_y(m_ev, m_s.YFUNC), m_mode(e.state.CHOICE) {}

    /// The point at x (a function) or t; `defined` false on a math or syntax error.
    TracePoint at(double v) {
        TracePoint p;
        p.at = v;
        switch (m_mode) {
        case modes::polar: {
            m_s.T = v;
            const double r = m_f();
            p.defined = ok();
            p.r = r;
            p.x = static_cast<double>(static_cast<long double>(r) * std::cos(static_cast<long double>(v)));
            p.y = static_cast<double>(static_cast<long double>(r) * std::sin(static_cast<long double>(v)));
            break;
        }
        case modes::parametric:
            m_s.T = v;
            p.x = m_x();
            p.defined = ok();
            p.y = m_y();
            p.defined = p.defined && ok();
            break;
        default:
            m_s.X = v;
            p.x = v;
            p.y = m_f();
            p.defined = ok();
        }
        return p;
    }
    const State& state() const { return m_s; }

  private:
    static State restored(const State& window, const DrawnEntry& e) {
        State s = window;
        restoreDrawnState(e.state, s);
        return s;
    }
    bool ok() const { return !m_ev.MATHERROR && !m_ev.TOKENERROR; }
    State m_s;
    Evaluator m_ev;
    Formula m_f, m_x, m_y;
    char m_mode;
};

/// The grid of t of a polar or parametric entry: MINT + i * STEP up to MAXT (at most a
/// hundred thousand points).
double tAt(const State& s, long long i) {
    return std::min(s.MINT + static_cast<double>(i) * s.STEP, s.MAXT);
}
long long tCount(const State& s) {
    if (!(s.STEP > 0) || !(s.MAXT >= s.MINT)) return 1;
    return std::min<long long>(100000, static_cast<long long>(std::ceil((s.MAXT - s.MINT) / s.STEP))) + 1;
}

double pixelDistance(const State& s, double x, double y, int px, int py) {
    const Point q = SHAPE(s, x, y);
    const double dx = double(q.x) - px, dy = double(q.y) - py;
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
    CurveAt curve(s, e);
    if (isFunction(e)) {
        double x = UNSHAPE(s, px, py).x;
        if (e.sequence) x = std::nearbyint(x) + 0.0;
        return curve.at(x);
    }
    const State& c = curve.state();
    std::optional<TracePoint> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (long long i = 0, n = tCount(c); i < n; ++i) {
        const TracePoint p = curve.at(tAt(c, i));
        if (!p.defined) continue;
        const double d = pixelDistance(s, p.x, p.y, px, py);
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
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
            if (j < 0 || j >= n) break;
            i = j;
            const auto [x, y] = e.points[std::size_t(i)];
            q = TracePoint{x, x, y, true, 0, std::size_t(i)};
        }
        return q;
    }
    CurveAt curve(s, e);
    const State& c = curve.state();
    const double step = e.sequence ? 1.0 : c.STEP;
    const double from = isFunction(e) ? c.DMINX : c.MINT, to = isFunction(e) ? c.DMAXX : c.MAXT;
    // Inside the curve's own range; the window may show more of a function than was drawn.
    const double low = isFunction(e) ? std::min(from, s.MINX) : from;
    const double high = isFunction(e) ? std::max(to, s.MAXX) : to;
    const double v = std::clamp(p.at + steps * step, low, high);
    return curve.at(v);
}

std::string traceReadout(const DrawnEntry& e, const TracePoint& p) {
    auto number = [](double v) { return fixedText(v, 6, 4, lowerWords); };
    const std::string y = p.defined ? number(p.y) : std::string("undefined");
    if (e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::polar)
        return " t=" + number(p.at) + " , r=" + (p.defined ? number(p.r) : y);
    if (e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::parametric)
        return " t=" + number(p.at) + " , x=" + (p.defined ? number(p.x) : y) + " , y=" + y;
    return " x=" + number(p.x) + " , y=" + y;
}

} // namespace ximo
