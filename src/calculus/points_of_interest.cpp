// Points of interest of y = f(x): sign changes of f, f' and f'' (or of f - g) on the grid,
// refined by GSL's Brent solver and checked against poles, jumps and holes.
#include "calculus/points_of_interest.h"

#include "codecs/gsl_roots.h"
#include "expr/program.h"
#include "numeric/rule_comparison.h"
#include "state/variables.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace ximo {

namespace {

/// Which number of a jet a search follows: f (zeros), f' (extrema) or f'' (inflections).
enum class Channel { value, first, second };

/// The number the channel follows, or nothing where it does not exist.
std::optional<double> pick(const Jet& j, Channel c) {
    const bool has = c == Channel::value ? j.hasValue : c == Channel::first ? j.hasFirst : j.hasSecond;
    const double v = c == Channel::value ? j.value : c == Channel::first ? j.first : j.second;
    if (!has || !std::isfinite(v)) return std::nullopt;
    return v;
}

Jet difference(const Jet& a, const Jet& b) {
    Jet d;
    d.hasValue = a.hasValue && b.hasValue;
    d.hasFirst = a.hasFirst && b.hasFirst;
    d.hasSecond = a.hasSecond && b.hasSecond;
    d.value = a.value - b.value;
    d.first = a.first - b.first;
    d.second = a.second - b.second;
    return d;
}

/// y = f(x), or y = f(x) - g(x) for intersections, with its derivatives at any x.
class Curve {
  public:
    Curve(const Program& f, const Program* g, const Variables& vars) : m_f(f), m_g(g), m_vars(vars) {}
    Jet at(double x) const {
        const Jet a = m_f.derivativesAt(m_vars, 'X', x);
        return m_g ? difference(a, m_g->derivativesAt(m_vars, 'X', x)) : a;
    }
    /// Whether both formulas have a value at x.
    bool defined(double x) const {
        return m_f.derivativesAt(m_vars, 'X', x).hasValue &&
               (!m_g || m_g->derivativesAt(m_vars, 'X', x).hasValue);
    }
    double y(double x) const { return m_f.derivativesAt(m_vars, 'X', x).value; }

  private:
    const Program& m_f;
    const Program* m_g;
    Variables m_vars;
};

/// How finely a point is refined and compared, from the width of the grid.
struct Tolerances {
    double refine; // the Brent solver's bracket
    double snap;   // the step of the round values a hole is looked for at
    double same;   // two points of one kind nearer than this are one
};

Tolerances tolerancesFor(double width) {
    const double snap = std::pow(10.0, std::ceil(std::log10(1e-9 * width)));
    return {1e-13 * width, snap, 1e-9 * width};
}

/// Whether x lies near a round value where the curve has no value (within 1e-9 to 1e-6 of
/// the grid's width): the refinement closed in on a hole (sin(x)/x at 0), whose
/// neighbourhood the rounding of f' or f'' leaves too noisy to tell from a point.
bool nearHole(const Curve& curve, double x, const Tolerances& tol) {
    for (double step = tol.snap; step <= 1000 * tol.snap; step *= 10) {
        const double round = std::nearbyint(x / step) * step;
        if (round != x && std::fabs(round - x) <= step / 2 && !curve.defined(round)) return true;
    }
    return false;
}

/// x moved onto the round value next to it when it lies within the refinement's tolerance
/// of it and the curve has a value there: 0 rather than 1e-17.
double settle(const Curve& curve, double x, const Tolerances& tol) {
    const double round = std::nearbyint(x / tol.snap) * tol.snap;
    return std::fabs(round - x) <= tol.refine && curve.defined(round) ? round + 0.0 : x;
}

/// A zero of the channel between the grid values a and b (where it has opposite signs),
/// refined and checked: the point has a value, the channel is small there compared with
/// its size at a and b (so not a pole or a jump, where it stays large), and no hole is next to it.
std::optional<double> refine(const Curve& curve, Channel c, double a, double b, const Tolerances& tol) {
    const RealFunction fn = [&](double x) {
        return pick(curve.at(x), c).value_or(std::numeric_limits<double>::quiet_NaN());
    };
    const std::optional<double> x = brentZero(fn, a, b, tol.refine);
    if (!x) return std::nullopt;
    const Jet j = curve.at(*x);
    const std::optional<double> v = pick(j, c);
    if (!j.hasValue || !v) return std::nullopt;
    const double ends = std::max(std::fabs(fn(a)), std::fabs(fn(b)));
    if (!(std::fabs(*v) <= 1e-3 * ends)) return std::nullopt;
    if (nearHole(curve, *x, tol)) return std::nullopt;
    return settle(curve, *x, tol);
}

/// A corner between a and b where f' changes sign without passing 0 (|x| at 0): the point
/// where f' stops existing, found by bisection, kept when f goes on through it with no more
/// than the slopes at a and b allow (no pole, no jump).
std::optional<double> corner(const Curve& curve, double a, double b, const Tolerances& tol) {
    const Jet ja = curve.at(a), jb = curve.at(b);
    const bool rising = ja.first < 0;
    double lo = a, hi = b, x = a;
    for (int i = 0; i < 200 && hi - lo > tol.refine; ++i) {
        x = lo + (hi - lo) / 2;
        const Jet j = curve.at(x);
        if (!j.hasFirst) break;
        if ((j.first < 0) == rising)
            lo = x;
        else
            hi = x;
    }
    const Jet j = curve.at(x);
    if (!j.hasValue || nearHole(curve, x, tol)) return std::nullopt;
    const double slack = 1e-12 * (std::fabs(ja.value) + std::fabs(jb.value));
    const bool joined = std::fabs(j.value - ja.value) <= 1.5 * std::fabs(ja.first) * (x - a) + slack &&
                        std::fabs(jb.value - j.value) <= 1.5 * std::fabs(jb.first) * (b - x) + slack;
    return joined ? std::optional<double>(settle(curve, x, tol)) : std::nullopt;
}

/// Calls found(x, before, after) for every zero of the channel along the grid: a sign change
/// between neighbouring values (refined; x nothing when it is a pole, a jump or a hole) or a
/// single grid value where it is exactly 0, with the signs on either side. A stretch without
/// value separates, but for f' a single grid value where f has a value and f' has none (a
/// corner on the grid) counts as a sign change; a stretch of exact zeros longer than one
/// value is no point.
void scan(const Curve& curve, std::span<const double> grid, std::span<const Jet> jets, Channel c,
          const Tolerances& tol,
          const std::function<void(std::optional<double>, int, int, double, double)>& found) {
    int previous = 0;      // sign at the last value where the channel was not 0
    std::size_t last = 0;  // its index
    std::size_t zeros = 0; // exact zeros since then
    std::size_t zeroAt = 0;
    bool corner = false; // f' is missing at one grid value since then, where f has a value
    // f exactly 0 at one grid value next to the end of the grid or of the domain (sqrt(x) at
    // 0) is a zero too.
    auto zeroAtAnEnd = [&] {
        if (c == Channel::value && zeros == 1) found(grid[zeroAt], previous, 0, grid[zeroAt], grid[zeroAt]);
    };
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const std::optional<double> v = pick(jets[i], c);
        if (!v) {
            zeroAtAnEnd();
            if (c == Channel::first && jets[i].hasValue && previous != 0 && zeros == 0 && !corner) {
                corner = true;
                continue;
            }
            previous = 0;
            zeros = 0;
            corner = false;
            continue;
        }
        if (corner && *v != 0) {
            // The corner lies on the grid: found (as a sign change without a zero) when the
            // slope turns there.
            const int sign = *v > 0 ? 1 : -1;
            if (sign != previous) found(std::nullopt, previous, sign, grid[last], grid[i]);
            previous = sign;
            last = i;
            corner = false;
            continue;
        }
        if (corner) {
            previous = 0;
            corner = false;
            continue;
        }
        if (*v == 0) {
            if (zeros++ == 0) zeroAt = i;
            continue;
        }
        const int sign = *v > 0 ? 1 : -1;
        if (previous != 0) {
            if (zeros == 0 && sign != previous)
                found(refine(curve, c, grid[last], grid[i], tol), previous, sign, grid[last], grid[i]);
            else if (zeros == 1)
                found(grid[zeroAt], previous, sign, grid[last], grid[i]);
        } else {
            zeroAtAnEnd();
        }
        previous = sign;
        last = i;
        zeros = 0;
    }
    zeroAtAnEnd();
}

/// Sorted by x, points within `same` of each other counting as one place, ordered there by
/// kind; of the points of one kind in one place, the first is kept.
void tidy(std::vector<PointOfInterest>& points, double same) {
    std::sort(points.begin(), points.end(),
              [](const PointOfInterest& a, const PointOfInterest& b) { return a.x < b.x; });
    std::vector<PointOfInterest> kept;
    std::size_t place = 0; // where the current place starts in kept
    for (const PointOfInterest& p : points) {
        if (!kept.empty() && p.x - kept[place].x > same) place = kept.size();
        const bool twin = std::any_of(kept.begin() + static_cast<std::ptrdiff_t>(place), kept.end(),
                                      [&](const PointOfInterest& k) { return k.kind == p.kind; });
        if (!twin) kept.push_back(p);
    }
    for (std::size_t start = 0; start < kept.size();) {
        std::size_t end = start + 1;
        while (end < kept.size() && kept[end].x - kept[start].x <= same)
            ++end;
        std::stable_sort(kept.begin() + static_cast<std::ptrdiff_t>(start),
                         kept.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const PointOfInterest& a, const PointOfInterest& b) { return a.kind < b.kind; });
        start = end;
    }
    points = std::move(kept);
}

/// The largest |value| on the grid: the size f (or f - g) is compared with.
double scaleOf(std::span<const Jet> jets) {
    double scale = 0;
    for (const Jet& j : jets)
        if (j.hasValue && std::isfinite(j.value)) scale = std::max(scale, std::fabs(j.value));
    return scale;
}

std::string gridFailure(std::span<const double> grid) {
    if (grid.size() < 2) return "The range needs a start below its end.";
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (!std::isfinite(grid[i]) || (i > 0 && !(grid[i - 1] < grid[i])))
            return "The range needs a start below its end, both finite.";
    return {};
}

/// Touching points: where the channel f' has a zero and f is 0 within the rounding of the
/// curve's size, the curve meets the axis (or the other curve) without crossing it.
void addTouching(const Curve& curve, std::span<const double> grid, std::span<const Jet> jets, PointKind kind,
                 const Tolerances& tol, std::vector<PointOfInterest>& points) {
    const double scale = scaleOf(jets);
    if (scale == 0) return;
    scan(curve, grid, jets, Channel::first, tol,
         [&](std::optional<double> x, int before, int after, double, double) {
             if (!x || before == after) return;
             const Jet j = curve.at(*x);
             if (j.hasValue && std::fabs(j.value) <= 1e-12 * scale) points.push_back({kind, *x, curve.y(*x)});
         });
}

} // namespace

const char* pointKindName(PointKind kind) {
    switch (kind) {
    case PointKind::zero:
        return "zero";
    case PointKind::maximum:
        return "maximum";
    case PointKind::minimum:
        return "minimum";
    case PointKind::inflection:
        return "inflection";
    case PointKind::yIntercept:
        return "y-intercept";
    case PointKind::intersection:
        return "intersection";
    }
    return "";
}

std::vector<double> evenGrid(double from, double to, std::size_t columns) {
    std::vector<double> grid;
    if (!(from < to) || !std::isfinite(from) || !std::isfinite(to) || columns == 0) return grid;
    grid.reserve(columns + 1);
    const double width = to - from;
    for (std::size_t i = 0; i <= columns; ++i)
        grid.push_back(i == columns ? to
                                    : from + width * (static_cast<double>(i) / static_cast<double>(columns)));
    return grid;
}

PointsOfInterest pointsOfInterest(const Program& f, const Variables& vars, std::span<const double> grid) {
    PointsOfInterest r;
    r.failure = gridFailure(grid);
    if (!r.failure.empty()) return r;
    if (f.tokenError()) {
        r.failure = "The formula does not parse.";
        return r;
    }
    std::vector<Jet> jets(grid.size());
    f.runJetBatch(vars, 'X', grid, jets);
    if (std::none_of(jets.begin(), jets.end(), [](const Jet& j) { return j.hasValue; })) {
        r.failure = "The function has no value anywhere in the range.";
        return r;
    }
    const Curve curve(f, nullptr, vars);
    const Tolerances tol = tolerancesFor(grid.back() - grid.front());
    auto& points = r.points;
    auto yAt = [&](double x) { return curve.y(x); };

    scan(curve, grid, jets, Channel::value, tol, [&](std::optional<double> x, int, int, double, double) {
        if (x) points.push_back({PointKind::zero, *x, yAt(*x)});
    });
    scan(curve, grid, jets, Channel::first, tol,
         [&](std::optional<double> x, int before, int after, double a, double b) {
             if (before == after) return;
             if (!x) x = corner(curve, a, b, tol);
             if (x) points.push_back({before > 0 ? PointKind::maximum : PointKind::minimum, *x, yAt(*x)});
         });
    scan(curve, grid, jets, Channel::second, tol,
         [&](std::optional<double> x, int before, int after, double, double) {
             if (x && before != after) points.push_back({PointKind::inflection, *x, yAt(*x)});
         });
    addTouching(curve, grid, jets, PointKind::zero, tol, points);
    if (grid.front() <= 0 && 0 <= grid.back()) {
        const Jet j = curve.at(0);
        if (j.hasValue) points.push_back({PointKind::yIntercept, 0, j.value});
    }
    tidy(points, tol.same);
    r.ok = true;
    return r;
}

PointsOfInterest intersectionsOf(const Program& f, const Program& g, const Variables& vars,
                                 std::span<const double> grid) {
    PointsOfInterest r;
    r.failure = gridFailure(grid);
    if (!r.failure.empty()) return r;
    if (f.tokenError() || g.tokenError()) {
        r.failure = "A formula does not parse.";
        return r;
    }
    std::vector<Jet> a(grid.size()), b(grid.size()), jets(grid.size());
    f.runJetBatch(vars, 'X', grid, a);
    g.runJetBatch(vars, 'X', grid, b);
    bool shared = false, apart = false;
    double scale = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        jets[i] = difference(a[i], b[i]);
        if (!jets[i].hasValue) continue;
        shared = true;
        apart = apart || jets[i].value != 0;
        scale = std::max({scale, std::fabs(a[i].value), std::fabs(b[i].value)});
    }
    if (!shared) {
        r.failure = "The two curves have no point with a value at the same x in the range.";
        return r;
    }
    if (!apart) {
        r.failure = "The two formulas give the same curve in the range: every point is an intersection.";
        return r;
    }
    const Curve curve(f, &g, vars);
    const Tolerances tol = tolerancesFor(grid.back() - grid.front());
    auto& points = r.points;
    scan(curve, grid, jets, Channel::value, tol, [&](std::optional<double> x, int, int, double, double) {
        if (x) points.push_back({PointKind::intersection, *x, curve.y(*x)});
    });
    // Touching curves: f - g has a zero of its slope where it is 0 itself, measured against
    // the curves' own size.
    scan(curve, grid, jets, Channel::first, tol,
         [&](std::optional<double> x, int before, int after, double, double) {
             if (!x || before == after) return;
             const Jet j = curve.at(*x);
             if (j.hasValue && std::fabs(j.value) <= 1e-12 * scale)
                 points.push_back({PointKind::intersection, *x, curve.y(*x)});
         });
    tidy(points, tol.same);
    r.ok = true;
    return r;
}

} // namespace ximo
