// The parameter sliders: the bounds of their spin edits, and one slider step (a new value
// of a, b, c or d, the curve of the mode redrawn at full speed, the caption beside the graph).
#pragma once

#include "expr/evaluator.h"
#include "plot/curve_walks.h"
#include "plot/plot_host.h"
#include "plot/plot_surface.h"
#include "state/state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ximo {

/// The sliders' rows: a, b, c and d.
constexpr int sliderRows = 4;

/// Bounds stay within plus or minus this, so that a bound one above the start still fits
/// a spin edit's 32-bit range.
constexpr std::int32_t sliderBoundLimit = 2000000000;

/// The spin edit's lower bound for the text of a Start field: its number (read with
/// CONVERT) rounded half to even. Nothing for an empty text or one that does not evaluate
/// to a finite number (a lone minus sign while typing), so the bound stays.
std::optional<std::int32_t> sliderStartBound(Evaluator& ev, const std::string& startText);

/// What an End field's change does to its row.
struct SliderEndRule {
    std::optional<std::int32_t> upperBound; // the spin edit's new upper bound, if any
    std::optional<std::string> endText;     // a new text for the End field, if it must change
};
/// The End field rule: an end that rounds above the start is the upper bound; otherwise the
/// End field becomes round(start + 1) and the upper bound round(start) + 1. Nothing changes
/// while either field is empty or unreadable.
SliderEndRule sliderEndBound(Evaluator& ev, const std::string& startText, const std::string& endText);

/// A bound as the Sliders command writes it into a range field ("%3d").
std::string sliderFieldText(std::int32_t bound);

/// What a slider step's Erase leaves on the plot: PCOLOR, the axes, the tick marks.
void eraseSliderPlot(const State& s, Canvas& image1);

/// One slider step for row (0 for a .. 3 for d): the parameter takes value; ANIM is set and
/// DRAWSPEED 0 while the curve of the mode (SFUNC, the polar or the parametric curve) is
/// redrawn, after erasing the plot area to PCOLOR with frame, axes and ticks when `erase`
/// is set; the plot is recorded as Draw records it and GRAPHDRAWN set; PAR follows. Returns
/// the row's caption ("a=   1.000") and how the walk ended. modes::integrals draws nothing. DRAWING and
/// ANIM are false afterwards.
struct SliderStepResult {
    std::string caption;
    WalkEnd walked;
};
SliderStepResult slideParameter(State& s, Evaluator& ev, int row, std::int32_t value, bool erase,
                                const PlotSurfaces& surfaces, PlotHost& host);

} // namespace ximo
