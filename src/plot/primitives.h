// The three drawing primitives of the plot loops and the drawing-speed pause.
#pragma once

#include "plot/canvas.h"
#include "plot/plot_host.h"
#include "state/state.h"

#include <cstdint>

namespace ximo {

/// Waits ms milliseconds through the host (no events are handled); nothing for 0 or less.
void DELAY(PlotHost& host, std::int32_t ms);
/// Pen up and onto the world point (a zero-length line in DCOLOR); no pause.
void PLOTPOINT(const State& s, Canvas& image1, double x, double y);
/// Pauses DRAWSPEED, then draws from the pen to the world point (DCOLOR, width 2, solid)
/// and leaves the pen width at 1.
void SKETCH(const State& s, Canvas& image1, PlotHost& host, double x, double y);
/// Pauses DRAWSPEED, moves the pen to the world point and writes the marker there.
void PLOTSEQ(const State& s, Canvas& image1, PlotHost& host, double x, double y, SeqSymbol symbol);

} // namespace ximo
