// The drawing aids of the graph window: a vertical line x = c and a ray from the origin.
#pragma once

#include "expr/evaluator.h"
#include "plot/plot_surface.h"
#include "settings/prompts.h"
#include "state/state.h"

namespace ximo {

/// Draws x = c over the whole y range on Image1 and PICMAP in DCOLOR, and records it.
void drawVerticalLine(const State& s, const PlotSurfaces& surfaces, double c);
/// Draws the ray from the origin at the angle theta (radians), of length sqrt(MAXX^2 + MAXY^2),
/// on Image1 and PICMAP in DCOLOR, and records it.
void drawRay(const State& s, const PlotSurfaces& surfaces, double theta);

/// Asks for c ("Vertical Line") and draws x = c over the whole y range on Image1 and
/// PICMAP. An empty or unreadable entry reuses the last c (XVERT). Returns false when
/// the dialog was cancelled (nothing drawn).
bool DRAWVERT(State& s, Evaluator& ev, Prompts& prompts, const PlotSurfaces& surfaces);

/// Asks for an angle in radians ("Ray Line") and draws the ray from the origin of length
/// sqrt(MAXX^2 + MAXY^2) on Image1 and PICMAP. Returns false, drawing nothing, when the
/// dialog was cancelled or the angle is empty or unreadable.
bool DRAWRAY(State& s, Evaluator& ev, Prompts& prompts, const PlotSurfaces& surfaces);

} // namespace ximo
