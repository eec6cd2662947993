// Zoom and pan: the window arithmetic, the history and the fits.
#include "graph/zoom.h"

#include "graph/mode_curve.h"
#include "plot/curve_point.h"
#include "plot/plot_surface.h"
#include "settings/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ximo {

namespace {

/// The least and greatest of the values given to it.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v) {
        if (!std::isfinite(v)) return;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return low > high; }
    /// low..high widened by `share` of the range on each side (by 1 where it is one value).
    std::pair<double, double> widened(double share) const {
        const double margin = high > low ? (high - low) * share : 1.0;
        return {low - margin, high + margin};
    }
};

bool wide(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || !(low < high)) return false;
    const double size = std::max(std::fabs(low), std::fabs(high));
    return (high - low) / 4000 > size * 4 * std::numeric_limits<double>::epsilon();
}

/// The values of the curve of one record entry at the points its walk draws whose x lies in
/// the window of s.
void addCurveValues(const State& window, const DrawnEntry& e, Range& y) {
    walkPointsOf(window, e, [&](const CurvePoint& p) {
        if (p.defined && window.MINX <= p.x && p.x <= window.MAXX) y.add(p.y);
        return true;
    });
}

} // namespace

WorldWindow worldWindowOf(const State& s) {
    return {s.MINX, s.MAXX, s.MINY, s.MAXY};
}

WorldWindow zoomedAbout(const WorldWindow& w, double x, double y, double factor) {
    return {x - (x - w.MINX) * factor, x + (w.MAXX - x) * factor, y - (y - w.MINY) * factor,
            y + (w.MAXY - y) * factor};
}

WorldWindow zoomedAboutCentre(const WorldWindow& w, double factor) {
    return zoomedAbout(w, w.MINX / 2 + w.MAXX / 2, w.MINY / 2 + w.MAXY / 2, factor);
}

WorldWindow pannedByPixels(const State& s, int dx, int dy) {
    // The same scale as UNSHAPE: world units per pixel of the frame.
    const double ux = (s.MAXX - s.MINX) / (s.FRIGHT - s.FLEFT);
    const double uy = (s.MAXY - s.MINY) / (s.FLO - s.FHI);
    const double sx = dx * ux, sy = dy * uy;
    return {s.MINX - sx, s.MAXX - sx, s.MINY + sy, s.MAXY + sy};
}

std::optional<WorldWindow> boxWindow(const State& s, Point a, Point b) {
    if (std::abs(a.x - b.x) < 3 || std::abs(a.y - b.y) < 3) return std::nullopt;
    const WorldPoint p = UNSHAPE(s, std::min(a.x, b.x), std::min(a.y, b.y));
    const WorldPoint q = UNSHAPE(s, std::max(a.x, b.x), std::max(a.y, b.y));
    return WorldWindow{p.x, q.x, q.y, p.y};
}

bool usableWindow(const WorldWindow& w) {
    return wide(w.MINX, w.MAXX) && wide(w.MINY, w.MAXY);
}

bool setWorldWindow(State& s, const WorldWindow& w, bool sequencePlot, DrawnRecord* record) {
    if (!usableWindow(w)) return false;
    const WorldWindow old = worldWindowOf(s);
    s.MINX = w.MINX;
    s.MAXX = w.MAXX;
    s.MINY = w.MINY;
    s.MAXY = w.MAXY;
    const bool changed = !(old == w);
    // A step finer than half a pixel draws nothing more, and a replay does not pump: far out
    // (the 0.125 cap over a window a million wide is eight million points a curve) it would
    // hold the window for seconds at every notch of the wheel.
    const double finest = (w.MAXX - w.MINX) / (2.0 * std::max(1, s.FRIGHT - s.FLEFT));
    auto stepRule = [&](State& t, bool sequence) {
        applyAxesChange(t, changed, sequence);
        if (changed && !sequence) t.STEP = std::max(t.STEP, finest);
    };
    stepRule(s, sequencePlot);
    if (record == nullptr) return true;
    record->forEach([&](DrawnEntry& e) {
        DrawnState& d = e.state;
        const bool followsWindow = d.CHOICE == modes::rectangular || d.CHOICE == modes::data;
        const bool ofTheCurve = e.kind == DrawnKind::ModeCurve || derivedFromCurve(e.kind);
        if (!ofTheCurve || !followsWindow || d.DMINX != old.MINX || d.DMAXX != old.MAXX) return;
        State t = s;
        restoreDrawnState(d, t);
        t.MINX = w.MINX;
        t.MAXX = w.MAXX;
        t.MINY = w.MINY;
        t.MAXY = w.MAXY;
        stepRule(t, e.sequence.has_value());
        d = drawnStateOf(t);
    });
    return true;
}

void ZoomHistory::start(const WorldWindow& home) {
    m_home = home;
    m_back.clear();
}

void ZoomHistory::push(const WorldWindow& left) {
    // A long session of wheel turns keeps its most recent steps.
    constexpr std::size_t most = 1000;
    if (m_back.size() == most) m_back.erase(m_back.begin());
    m_back.push_back(left);
}

std::optional<WorldWindow> ZoomHistory::back() {
    if (m_back.empty()) return std::nullopt;
    const WorldWindow w = m_back.back();
    m_back.pop_back();
    return w;
}

std::optional<WorldWindow> fitDataWindow(const DrawnRecord& record) {
    Range x, y;
    for (const DrawnEntry& e : record.entries())
        if (e.kind == DrawnKind::DataPlot)
            for (const auto& [px, py] : e.points)
                if (std::isfinite(px) && std::isfinite(py)) {
                    x.add(px);
                    y.add(py);
                }
    if (x.empty()) return std::nullopt;
    const auto [x0, x1] = x.widened(0.1);
    const auto [y0, y1] = y.widened(0.1);
    return WorldWindow{x0, x1, y0, y1};
}

std::optional<WorldWindow> fitCurveWindow(const State& s, const DrawnRecord& record) {
    Range y;
    for (const DrawnEntry& e : record.entries()) {
        if (e.kind == DrawnKind::ModeCurve) addCurveValues(s, e, y);
        if (e.kind == DrawnKind::DataPlot)
            for (const auto& [px, py] : e.points)
                if (s.MINX <= px && px <= s.MAXX) y.add(py);
    }
    if (y.empty()) return std::nullopt;
    const auto [y0, y1] = y.widened(0.05);
    return WorldWindow{s.MINX, s.MAXX, y0, y1};
}

} // namespace ximo
