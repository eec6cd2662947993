// The log-log plot of |error| against n for the compared integration rules.
#pragma once

#include "numeric/rule_comparison.h"
#include "plot/canvas.h"

namespace ximo {

/// The colour of a rule's line and its legend entry (rules in AREACHOICE order from 0).
Color ruleColor(std::size_t rule);

/// Draws the plot over the whole canvas: a frame with decades of |error| up the side and
/// the counts n..8n along the bottom, one line with markers per rule, and a legend. Errors
/// of 0 have no place on a logarithmic scale and are left out; without a reference the
/// plot says so instead.
void drawErrorPlot(const RuleComparison& c, Canvas& canvas);

} // namespace ximo
