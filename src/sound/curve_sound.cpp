// A curve of the record as sound.
#include "sound/curve_sound.h"

#include "graph/mode_curve.h"
#include "plot/curve_point.h"

#include <algorithm>
#include <cmath>

namespace ximo {

namespace {

bool isFunction(const DrawnEntry& e) {
    return e.state.CHOICE != modes::polar && e.state.CHOICE != modes::parametric;
}

double fraction(double v, double from, double to) {
    return (v - from) / (to - from);
}

} // namespace

bool audible(const DrawnEntry& e) {
    return e.kind == DrawnKind::ModeCurve;
}

SoundPath curveSound(const State& s, const DrawnEntry& e, const std::vector<double>& marks) {
    SoundPath path;
    path.minY = s.MINY;
    path.maxY = s.MAXY;
    if (!audible(e) || !(s.MINX < s.MAXX)) return path;
    const bool function = isFunction(e);
    // The pos of a variable's value: x over the window, t over the curve's range.
    const double from = function ? s.MINX : e.state.MINT, to = function ? s.MAXX : e.state.MAXT;
    if (!(from < to)) return path;
    const double step = e.sequence ? 1.0 : e.state.STEP;
    // A gap of more than one step (with room for rounding) is where the walk left points out.
    path.longestJoin = 1.5 * step / (to - from);
    path.held = e.sequence.has_value();
    for (double m : marks)
        path.marks.push_back(fraction(m, from, to));
    walkPointsOf(s, e, [&](const CurvePoint& p) {
        const double pos = fraction(p.at, from, to);
        path.points.push_back({pos, std::clamp(fraction(p.x, s.MINX, s.MAXX), 0.0, 1.0), p.y, p.defined});
        // y = f(x) walks left to right: a point beyond the window's right edge ends it.
        return !(function && pos > 1);
    });
    if (!function)
        std::stable_sort(path.points.begin(), path.points.end(),
                         [](const SoundPoint& a, const SoundPoint& b) { return a.pos < b.pos; });
    return path;
}

TraceTone traceTone(const State& s, const TracePoint& p, const PitchRange& range) {
    TraceTone tone;
    if (p.defined) tone.hz = pitchOf(p.y, s.MINY, s.MAXY, range);
    if (s.MINX < s.MAXX) tone.pan = std::clamp(fraction(p.x, s.MINX, s.MAXX), 0.0, 1.0);
    return tone;
}

std::vector<Cue> traceCues(const State& s, const std::optional<TracePoint>& from, const TracePoint& to,
                           const std::vector<double>& marks) {
    std::vector<Cue> cues;
    if (from && from->defined && to.defined && std::isfinite(from->y) && std::isfinite(to.y)) {
        const double a = from->y, b = to.y;
        const bool across = (a < s.MINY && b > s.MAXY) || (a > s.MAXY && b < s.MINY);
        if (!across && ((a < 0 && b > 0) || (a > 0 && b < 0) || (b == 0 && a != 0)))
            cues.push_back(Cue::AxisCrossing);
    }
    // Marks are values of the curve's variable: passed between the two points, or reached.
    const double before = from ? from->at : to.at;
    const double low = std::min(before, to.at), high = std::max(before, to.at);
    for (double m : marks) {
        const bool reached = m == to.at;
        const bool passed = from && m > low && m < high;
        if (reached || passed) {
            cues.push_back(Cue::Mark);
            break;
        }
    }
    const bool moved = !from || from->x != to.x;
    if (moved && (to.x <= s.MINX || to.x >= s.MAXX)) cues.push_back(Cue::Edge);
    return cues;
}

} // namespace ximo
