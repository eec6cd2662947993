// The points that matter on y = f(x): zeros, extrema, inflection points, the y-intercept
// and the intersections of two curves, found on a walk's grid and refined.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ximo {

class Program;
struct Variables;

enum class PointKind : std::uint8_t { zero, maximum, minimum, inflection, yIntercept, intersection };

/// The kind as listed: "zero", "maximum", "minimum", "inflection", "y-intercept", "intersection".
const char* pointKindName(PointKind kind);

struct PointOfInterest {
    PointKind kind = PointKind::zero;
    double x = 0, y = 0;
};

/// The points found, sorted by x, or why there are none to look for.
struct PointsOfInterest {
    bool ok = false;
    std::string failure; // one line, when !ok
    std::vector<PointOfInterest> points;
};

/// columns + 1 evenly spaced values from `from` to `to` (both included): one per pixel
/// column of a window. Empty unless from < to, both finite, and columns >= 1.
std::vector<double> evenGrid(double from, double to, std::size_t columns);

/// Zeros, extrema and inflection points of the formula in X on the grid (ascending, at
/// least two values), and the y-intercept when 0 lies on it. Sign changes of f, f' and f''
/// between neighbouring grid values where they exist are refined by GSL's Brent solver;
/// a zero of f' where f is 0 is a zero too (a double root: the curve touches the axis
/// without crossing it). A sign change across a pole, a jump or a hole (a point without
/// value, found within the refinement's tolerance) is never a point. Fails when the grid is
/// unusable or f has no value anywhere on it.
PointsOfInterest pointsOfInterest(const Program& f, const Variables& vars, std::span<const double> grid);

/// The intersections of y = f(x) and y = g(x) on the grid: sign changes of f - g, and
/// touching points where (f - g)' is 0 with f = g. Fails when the grid is unusable, the
/// curves share no point with a value, or they are the same curve on the whole grid.
PointsOfInterest intersectionsOf(const Program& f, const Program& g, const Variables& vars,
                                 std::span<const double> grid);

} // namespace ximo
