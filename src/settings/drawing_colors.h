// The rules of the colours window: the six graph-colour presets and one colour-dialog round.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <array>

namespace ximo {

/// The colours the colour dialog offers beside its own: black, maroon, green, olive, navy,
/// purple, teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua, white, money green,
/// sky blue, cream and medium grey.
const std::array<Color, 20>& standardDialogColors();

/// Graph-colour preset n (1 blue .. 6 white): COLORS (which also brings PCOLOR and BCOLOR
/// back to white), then DCOLOR := DRAWCOLOR[n]; NEWCOLOR tells whether DCOLOR changed.
/// Nothing is redrawn: the next curve is drawn in DCOLOR. An n outside 1..6 changes nothing.
void choosePresetColor(State& s, int n);

/// One colour-dialog round for target (DCOLOR, COLORAXES, COLORTICK, COLORFONT or BCOLOR):
/// the dialog starts at the target's colour; a confirmed choice is stored. NEWCOLOR tells
/// whether the target changed (false after a cancel) and is returned.
bool chooseColorFor(State& s, Color& target, Prompts& prompts);

} // namespace ximo
