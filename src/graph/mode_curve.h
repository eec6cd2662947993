// Drawing the curve of the current mode: the one routine behind the graph window's Draw, a
// slider step and `ximo plot`.
#pragma once

#include "expr/evaluator.h"
#include "numeric/integrals.h"
#include "plot/canvas.h"
#include "plot/curve_point.h"
#include "plot/curve_walks.h"
#include "plot/drawn_record.h"
#include "plot/plot_host.h"
#include "state/state.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// How the curve of the mode is drawn.
struct ModeCurveOptions {
    /// "&Plot f(x) as sequence" with its options; modes '1' and '4' only.
    std::optional<SequenceOptions> sequence;
    /// Mode '5': asked after the curve, before the figures; false leaves the figures undrawn
    /// (the window was given to another mode while the curve was drawn). Empty means yes.
    std::function<bool()> carryOn;
    /// Where the drawing is recorded (with the state it read), if anywhere.
    DrawnRecord* record = nullptr;
    /// Told of the points of the curve drawn (in mode '5', of its first pass), if given.
    const CurvePointSink* drawn = nullptr;
};

/// The sequence options of the state as a drawing takes them: none unless SEQUENCE is set.
std::optional<SequenceOptions> sequenceOptions(const PageStateFields& s);

/// How the drawing ended, and the results panel's texts of mode '5'.
struct ModeCurveResult {
    WalkEnd walked;
    std::optional<IntegralLabels> results;
};

/// Draws the curve of the mode in CHOICE on image1: y = f(x) ('1', '4'; or the sequence when
/// asked), r = f(t) ('2'), (x(t), y(t)) ('3'); in mode '5' the curve, the integration figures
/// with their results, and the curve again at full speed over the figures (DRAWSPEED comes
/// back afterwards). Any other mode draws nothing. A walk that modeCurveRefusal refuses draws
/// nothing and tells why (walked.refused). A drawing that was carried through is added to the
/// record. DRAWING must be true, as for every walk.
ModeCurveResult drawModeCurve(State& s, Evaluator& ev, Canvas& image1, PlotHost& host,
                              const ModeCurveOptions& options = {});

/// Why the walk drawModeCurve takes for s is refused (walkRefusal): over DMINX..DMAXX by
/// STEP in modes '1', '4' and '5', by 1 from DMINX rounded for a sequence, over MINT..MAXT in
/// modes '2' and '3'. Empty when it may run, or when the mode draws no curve.
std::string modeCurveRefusal(const State& s, const std::optional<SequenceOptions>& sequence);

/// Tells `each` of the points of the curve of entry e, in order, as drawing it again in the
/// window of s draws them, without drawing: what trace follows and Fit Curve fits. The walk
/// ends where `each` returns false. Nothing for an entry that is not a mode curve or whose walk
/// would be refused.
void walkPointsOf(const State& s, const DrawnEntry& e, const std::function<bool(const CurvePoint&)>& each);
/// The first `most` of those points.
std::vector<CurvePoint> walkedPoints(const State& s, const DrawnEntry& e, std::size_t most);

/// What showing the graph window for the mode in CHOICE sets: in mode '4' the first data symbol
/// and unjoined points.
void startModeDefaults(State& s);

} // namespace ximo
