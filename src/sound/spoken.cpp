// Spoken texts of curves.
#include "sound/spoken.h"

#include "graph/mode_curve.h"
#include "plot/curve_point.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace ximo {

namespace {

std::string number(double v) {
    // Adding 0.0 turns a negative zero into a plain one, so that "-0" is not spoken.
    return generalText(v + 0.0, 6);
}

// Numbers of the shape, to 4 significant digits: enough to hear, short to listen to.
std::string brief(double v) {
    const std::string t = generalText(v, 4);
    return t == "-0" ? "0" : t;
}

// Any mode without a t counts as a function of x, sequences included.
bool isFunction(const DrawnEntry& e) {
    return e.state.CHOICE != modes::polar && e.state.CHOICE != modes::parametric;
}

// The most zeros and stretches named; beyond them their number.
constexpr std::size_t mostNamed = 8;

// Eleven zeros give the first eight, then " and 3 more".
std::string listed(const std::vector<std::string>& items, const std::string& more) {
    std::string text;
    for (std::size_t i = 0; i < std::min(items.size(), mostNamed); ++i)
        text += (i == 0 ? "" : ", ") + items[i];
    if (items.size() > mostNamed) text += " and " + std::to_string(items.size() - mostNamed) + " " + more;
    return text;
}

// Starts turned inside out, so the first value added sets both ends and low > high means nothing
// was added. Ask for words() just when it is not empty.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return low > high; }
    std::string words() const { return "from " + brief(low) + " to " + brief(high); }
};

// Works in two passes: the walk gathers the points in the window, then neighbours are compared in
// order to build the stretches, the zeros and the range of y.
std::string functionShape(const State& s, const DrawnEntry& e) {
    // An x a billionth of the window's width from 0 (the walk's sums of steps round) is 0.
    const double tiny = 1e-9 * (s.MAXX - s.MINX);
    auto xText = [tiny](double x) { return brief(std::fabs(x) < tiny ? 0.0 : x); };
    const double step = e.sequence ? 1.0 : e.state.STEP;
    // Points one step apart join in spite of rounding, while a left-out point breaks the stretch:
    // with a step of 0.1 the limit is 0.15 and the gap 0.2.
    const double join = 1.5 * step;
    std::vector<CurvePoint> inside; // the points in the window's x range
    walkPointsOf(s, e, [&](const CurvePoint& p) {
        if (p.x >= s.MINX && p.x <= s.MAXX) inside.push_back(p);
        return p.x <= s.MAXX;
    });
    std::vector<std::pair<double, double>> stretches; // defined, from and to
    std::vector<std::string> zeros;
    Range y;
    // Points into inside, which must not grow during the loop. It is null at the start and after
    // an undefined point, so the next defined point opens a new stretch.
    const CurvePoint* previous = nullptr;
    for (const CurvePoint& p : inside) {
        const bool defined = p.defined && std::isfinite(p.y);
        if (!defined) {
            previous = nullptr;
            continue;
        }
        y.add(p.y);
        const bool joined = previous != nullptr && p.x - previous->x <= join;
        if (joined) {
            // A stretch exists here, because previous is set only after one has been opened or
            // extended.
            stretches.back().second = p.x;
            const double a = previous->y, b = p.y;
            // A jump from beyond one edge of the window to beyond the other is taken for a pole,
            // not a zero.
            const bool pole = (a < s.MINY && b > s.MAXY) || (a > s.MAXY && b < s.MINY);
            // The zero is placed on the straight line between the points: y = -1 at x = 1 and y =
            // 3 at x = 2 give 1.25. A point of exactly 0 counts when it is reached from another
            // value, so a run of zeros is named once, by its first point.
            if (!pole && ((a < 0 && b > 0) || (a > 0 && b < 0)))
                zeros.push_back(xText(previous->x + (p.x - previous->x) * (a / (a - b))));
            else if (!pole && b == 0 && a != 0)
                zeros.push_back(xText(p.x));
        } else {
            stretches.push_back({p.x, p.x});
            // With no joined point before it, a stretch that begins at 0 would be missed by the
            // tests above.
            if (p.y == 0) zeros.push_back(xText(p.x));
        }
        previous = &p;
    }
    if (stretches.empty()) return "Not defined in the window.";
    std::string text;
    // Each end may fall short of the window's edge by up to join, since the walk's points need not
    // land on the edges.
    const bool whole =
        stretches.size() == 1 && stretches[0].first <= s.MINX + join && stretches[0].second >= s.MAXX - join;
    if (whole) {
        text = "Defined across the window.";
    } else {
        std::vector<std::string> parts;
        for (const auto& [from, to] : stretches)
            parts.push_back(from == to ? "at x = " + xText(from)
                                       : "from x = " + xText(from) + " to " + xText(to));
        text = "Defined " + listed(parts, "more stretches") + ".";
    }
    text += zeros.empty() ? " Does not cross the x-axis in the window."
                          : " Crosses the x-axis near x = " + listed(zeros, "more") + ".";
    // y has a value here: every stretch began with a defined point that was added to it.
    return text + " y " + y.words() + ".";
}

// Takes the whole range of t, so points outside the window count too, unlike in functionShape.
std::string curveShape(const State& s, const DrawnEntry& e) {
    Range x, y;
    walkPointsOf(s, e, [&](const CurvePoint& p) {
        if (p.defined && std::isfinite(p.x) && std::isfinite(p.y)) x.add(p.x), y.add(p.y);
        return true;
    });
    if (x.empty()) return "Not defined over its range of t.";
    return "x " + x.words() + ", y " + y.words() + ".";
}

} // namespace

std::string spokenTrace(const DrawnEntry& e, const TracePoint& p) {
    const std::string undefined = "undefined";
    const std::string y = p.defined ? number(p.y) : undefined;
    // The kind is tested along with the mode, so an entry that is not a curve is spoken as x and y
    // even if its state is polar or parametric.
    if (e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::polar)
        return "t " + number(p.at) + ", r " + (p.defined ? number(p.r) : undefined);
    if (e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::parametric)
        return "t " + number(p.at) + ", x " + (p.defined ? number(p.x) : undefined) + ", y " + y;
    return "x " + number(p.x) + ", y " + y;
}

std::string curveShapeWords(const State& s, const DrawnEntry& e) {
    if (e.kind != DrawnKind::ModeCurve) return {};
    return isFunction(e) ? functionShape(s, e) : curveShape(s, e);
}

} // namespace ximo
