// The calculus drawings of y = f(x) as the record keeps them: its derivatives and an
// antiderivative as curves, the tangent, normal and secant across the plot, the points that
// matter as small rings, and the captions that name them on the plot.
#pragma once

#include "plot/canvas.h"
#include "plot/drawn_record.h"
#include "state/state.h"

#include <cstddef>
#include <string>
#include <vector>

namespace ximo {

/// The colours the calculus drawings take, each its own beside the curve's.
namespace calculusColors {
constexpr Color derivative = colors::red;
constexpr Color secondDerivative = colors::green;
constexpr Color antiderivative = colors::purple;
constexpr Color tangent = 0x0080FF; // orange
constexpr Color normal = 0x808000;  // teal
constexpr Color secant = 0x004080;  // brown
constexpr Color marks = colors::black;
} // namespace calculusColors

/// The colour an entry of this calculus kind is drawn in.
Color calculusColor(DrawnKind kind);

/// The caption of a calculus entry on the plot: "y' = d/dx (x^3-3*x)", "y'' = ...",
/// "F(x) = ∫ (x^3-3*x) dx from 0", a tangent's or normal's equation with its slope, a
/// secant's difference quotient beside the exact derivative. Empty for marks and any other
/// entry.
std::string calculusCaption(const DrawnEntry& e);

/// Why the calculus entry e, drawn in the window of s, would show nothing, in a sentence for
/// the user: the formula does not parse or has no value anywhere in the window, x (or a
/// secant's x + h) lies outside the window, h is 0, the curve has no value or slope at x,
/// there are no points. Empty when it draws.
std::string calculusRefusal(const State& s, const DrawnEntry& e);

/// Draws a calculus entry (a kind from Derivative to Marks) on image1 in the window and frame
/// of s, its caption as line `captionRow` of the plot's top left corner. A derivative is walked
/// as the curve is (its domain by its step), the antiderivative over the window within the
/// domain, two points a pixel column. s is left as it is.
void drawCalculusEntry(const State& s, const DrawnEntry& e, Canvas& image1, int captionRow);

/// How many entries before `end` carry a caption on the plot: the caption row of the next.
int captionRowsBefore(const DrawnRecord& record, std::size_t end);

/// Points found for marking, or why there are none.
struct PointSearch {
    std::vector<MarkedPoint> points;
    std::string why; // a sentence for the user, when there are none
};

/// Zeros, extrema, inflections and the y-intercept of y = f(x) of s in its window (within
/// the domain), on a grid of one value a pixel column.
PointSearch pointsOfCurve(const State& s);

/// The intersections of the two most recent curves y = f(x) of the record in the window of
/// s. Refused when there are fewer than two, or they are the same curve.
PointSearch intersectionsOfLatestCurves(const State& s, const DrawnRecord& record);

} // namespace ximo
