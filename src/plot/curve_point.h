// A point of a curve as the walk that draws it computes it, and where a walk can report the
// points it draws.
#pragma once

#include <functional>

namespace ximo {

/// A point of a curve at one value of its variable.
struct CurvePoint {
    double at = 0;       // x of y = f(x), n of a sequence, t of a polar or parametric curve
    double x = 0, y = 0; // the point in the world
    double r = 0;        // a polar curve: r = f(t)
    bool defined = true; // false where the formula has no value there
};

/// Told of each point of the curve that a walk draws, in the order drawn. It may set the
/// walk's DRAWING false to end the walk there.
using CurvePointSink = std::function<void(const CurvePoint&)>;

} // namespace ximo
