// What a curve of the record sounds like: its points as the sweep and trace hear them, and
// the cues of a step of trace.
#pragma once

#include "graph/trace.h"
#include "plot/drawn_record.h"
#include "sound/sweep.h"
#include "sound/tone_voice.h"
#include "state/state.h"

#include <optional>
#include <vector>

namespace ximo {

/// Whether entry e can be heard: a curve of the record (data plots and lines are not).
bool audible(const DrawnEntry& e);

/// The sound of entry e as the window of s shows it, from the points its walk draws: y = f(x)
/// and a sequence from the window's left edge to its right (pos and place follow x), a polar
/// or parametric curve over its range of t (pos follows t, the place follows x). `marks` are
/// points of interest: x values of y = f(x), t values of the other curves. No points for an
/// entry that is not audible or whose walk would be refused.
SoundPath curveSound(const State& s, const DrawnEntry& e, const std::vector<double>& marks = {});

/// The tone of a traced point in the window of s: its pitch (nothing where it has no value)
/// and its place between the speakers, by its x.
struct TraceTone {
    std::optional<double> hz;
    double pan = 0.5;
};
TraceTone traceTone(const State& s, const TracePoint& p, const PitchRange& range = {});

/// The cues of a step of trace from `from` (nothing: trace has just started) to `to` in the
/// window of s: the x-axis crossed (or reached) between two defined points that do not jump
/// across the whole window, a mark passed or reached (marks as for curveSound), and the
/// window's left or right edge reached or passed.
std::vector<Cue> traceCues(const State& s, const std::optional<TracePoint>& from, const TracePoint& to,
                           const std::vector<double>& marks = {});

} // namespace ximo
