// Trace: the readout following a curve of the record instead of the pointer: the value of
// y = f(x) at the pointer's x, the nearest point of a polar or parametric curve, the nearest
// data point, and steps along the curve.
#pragma once

#include "plot/drawn_record.h"
#include "state/state.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ximo {

/// A point of a traced curve.
struct TracePoint {
    double at = 0;       // x of y = f(x) (a whole number for a sequence), t of a polar or parametric curve
    double x = 0, y = 0; // the point in the world
    bool defined = true; // false where the formula has no value there
    double r = 0;        // a polar curve: r = f(t)
    std::size_t row = 0; // a data plot: the index of the point
};

/// Whether the entry is a curve or data plot that trace can follow.
bool traceable(const DrawnEntry& e);

/// The index of the traceable entry before `from` (the most recent one for `from` at the end),
/// going round to the most recent after the first; nothing when none is traceable.
std::optional<std::size_t> previousTraceable(const DrawnRecord& record, std::size_t from);

/// The point of entry e (drawn in the window and frame of s) for the pointer at plot pixel
/// (px, py): y = f(x) at the pointer's x (a sequence at the nearest whole number), otherwise
/// the point of a polar or parametric curve its walk draws, or the data point, nearest to the
/// pointer on the plot. Nothing for an entry that is not traceable or has no defined point.
std::optional<TracePoint> traceNear(const State& s, const DrawnEntry& e, int px, int py);

/// The point `steps` steps along the curve from p: STEP in x (1 for a sequence) within the
/// curve's domain or the window, the next points a polar or parametric walk draws (from the one
/// at p's t) up to its first or last, or the next data points.
TracePoint traceStep(const State& s, const DrawnEntry& e, const TracePoint& p, int steps);

/// The readout of a traced point: " x=%6.4f , y=%6.4f" (with t first for a polar or
/// parametric curve), the value "undefined" where the formula has none; the numbers as
/// readoutNumber writes them with `digits`.
std::string traceReadout(const DrawnEntry& e, const TracePoint& p, int digits = 0);

/// What the readout calls a traced entry: its formula as the caption under the plot writes it
/// ("Y= x^2", "R= 2*sin(t)", "X= cos(t) ;    Y= sin(t)"), or "Data" for a data plot.
std::string traceName(const DrawnEntry& e);

} // namespace ximo
