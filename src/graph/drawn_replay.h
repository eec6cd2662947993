// Drawing the plot again from the record of what was drawn on it.
#pragma once

#include "plot/canvas.h"
#include "plot/drawn_record.h"
#include "state/state.h"

namespace ximo {

/// Draws the plot of the record on image1 (sized as the plot, or any canvas that maps the
/// plot's pixels): the cleared plot of s (PCOLOR, tick marks, axes) and then every entry in
/// order, each with the state it read and with s's window, at full speed. Data plots and
/// pictures are not drawn: they are the toolkit's. s is left as it is.
void replayPlot(const State& s, const DrawnRecord& record, Canvas& image1);

} // namespace ximo
