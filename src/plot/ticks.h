// Tick marks at tenths of the world window and the numbers at every second tick.
#pragma once

#include "plot/plot_surface.h"
#include "state/state.h"

#include <string>

namespace ximo {

/// Formats an x-axis number with decimals chosen from the x range; s keeps its value
/// when the range is NaN.
void NUMX(const State& s, double x, std::string& text);
/// Formats a y-axis number with decimals chosen from the y range (one fewer than NUMX,
/// down to one); s keeps its value when the range is NaN.
void NUMY(const State& s, double y, std::string& text);

/// Marks across the axes inside Image1; sets the window canvas's font colour. The caller
/// lets the event loop run and repaints afterwards.
void TICK(const State& s, const PlotSurfaces& surfaces);
/// Marks below, left and right of the frame and the numbers below and left of it, on
/// the window canvas.
void PTICK(const State& s, Canvas& window);
/// The marks and numbers of PTICK drawn into LMAP, moved from the window's frame to the
/// plot image copied into LMAP at (LMAPX - 20, 35).
void LMAPTICK(const State& s, Canvas& lmap);

} // namespace ximo
