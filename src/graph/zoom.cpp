// Zoom and pan: the window arithmetic, the history and the fits.
#include "graph/zoom.h"

#include "graph/mode_curve.h"
#include "plot/curve_point.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"
#include "settings/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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
void addCurveValues(const State& window, const DrawnEntry& e, std::vector<double>& y) {
    walkPointsOf(window, e, [&](const CurvePoint& p) {
        if (p.defined && window.MINX <= p.x && p.x <= window.MAXX && std::isfinite(p.y)) y.push_back(p.y);
        return true;
    });
}

// A curve whose values spread this many times wider than the middle nine tenths of them
// reaches towards a pole.
constexpr double poleSpread = 10;

} // namespace

WorldWindow worldWindowOf(const State& s) {
    return {s.MINX, s.MAXX, s.MINY, s.MAXY, s.roundTicks};
}

WorldWindow zoomedAbout(const WorldWindow& w, double x, double y, double factor) {
    return {x - (x - w.MINX) * factor, x + (w.MAXX - x) * factor, y - (y - w.MINY) * factor,
            y + (w.MAXY - y) * factor, true};
}

WorldWindow zoomedAboutCentre(const WorldWindow& w, double factor) {
    return zoomedAbout(w, w.MINX / 2 + w.MAXX / 2, w.MINY / 2 + w.MAXY / 2, factor);
}

WorldWindow pannedByPixels(const State& s, int dx, int dy) {
    // The same scale as UNSHAPE: world units per pixel of the frame.
    const double ux = (s.MAXX - s.MINX) / (s.FRIGHT - s.FLEFT);
    const double uy = (s.MAXY - s.MINY) / (s.FLO - s.FHI);
    const double sx = dx * ux, sy = dy * uy;
    return {s.MINX - sx, s.MAXX - sx, s.MINY + sy, s.MAXY + sy, true};
}

WorldWindow pannedBySteps(const State& s, int sx, int sy) {
    const double x = sx * roundSteps(s.MINX, s.MAXX, roundNumberIntervals).markStep;
    const double y = sy * roundSteps(s.MINY, s.MAXY, roundNumberIntervals).markStep;
    return {s.MINX + x, s.MAXX + x, s.MINY + y, s.MAXY + y, true};
}

std::optional<WorldWindow> boxWindow(const State& s, Point a, Point b) {
    if (std::abs(a.x - b.x) < 3 || std::abs(a.y - b.y) < 3) return std::nullopt;
    const WorldPoint p = UNSHAPE(s, std::min(a.x, b.x), std::min(a.y, b.y));
    const WorldPoint q = UNSHAPE(s, std::max(a.x, b.x), std::max(a.y, b.y));
    return WorldWindow{p.x, q.x, q.y, p.y, true};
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
    s.roundTicks = w.roundTicks;
    const bool changed = old.MINX != w.MINX || old.MAXX != w.MAXX || old.MINY != w.MINY || old.MAXY != w.MAXY;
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
    return WorldWindow{x0, x1, y0, y1, true};
}

std::optional<WorldWindow> fitCurveWindow(const State& s, const DrawnRecord& record) {
    std::vector<double> values;
    for (const DrawnEntry& e : record.entries()) {
        if (e.kind == DrawnKind::ModeCurve) addCurveValues(s, e, values);
        if (e.kind == DrawnKind::DataPlot)
            for (const auto& [px, py] : e.points)
                if (s.MINX <= px && px <= s.MAXX && std::isfinite(py)) values.push_back(py);
    }
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    Range y;
    y.add(values.front());
    y.add(values.back());
    // Near a pole a few values run to thousands: the window fits the rest of the curve.
    const auto at = [&](double share) {
        return values[static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)))];
    };
    const double low = at(0.05), high = at(0.95);
    if (high > low && y.high - y.low > poleSpread * (high - low)) y = Range{low, high};
    const auto [y0, y1] = y.widened(0.05);
    return WorldWindow{s.MINX, s.MAXX, y0, y1, true};
}

} // namespace ximo
