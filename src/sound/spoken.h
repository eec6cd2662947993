// What a screen reader says of a curve: a traced point, and the shape of a curve in words.
#pragma once

#include "graph/trace.h"
#include "plot/drawn_record.h"
#include "state/state.h"

#include <string>

namespace ximo {

/// A traced point as it is spoken: "x 1.5, y 2.25"; "t 0.5, r 2" on a polar curve and
/// "t 0.5, x 1, y 2" on a parametric one; "undefined" for a value the curve has not there.
/// Numbers have up to 6 significant digits.
std::string spokenTrace(const DrawnEntry& e, const TracePoint& p);

/// The shape of entry e in the window of s, from the points its walk draws: for y = f(x)
/// where in the window it is defined, where it crosses the x-axis and the range of its y
/// ("Defined across the window. Crosses the x-axis near x = -3.142, 0, 3.142. y from -1 to
/// 1."); for a sequence the same of its terms; for a polar or parametric curve the ranges of
/// its x and y. Empty for an entry that is not a curve; "Not defined in the window." when no
/// point of it is.
std::string curveShapeWords(const State& s, const DrawnEntry& e);

} // namespace ximo
