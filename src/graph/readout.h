// Texts and settings of the graph window that need no window: the pointer readout, the
// speed track bar's scale, the calculator search and where companion windows open.
#pragma once

#include "plot/canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// The polar angle of (x, y) in [0, 2*pi): pi/2 on the positive y axis, 3*pi/2 on the
/// negative one and at the origin, computed in extended precision.
double polarAngle(double x, double y);

/// A number of the readout: "%6.4f" for `digits` 0, else with that many significant digits
/// ("%.{digits}g").
std::string readoutNumber(double v, int digits);

/// The status-bar text for the world point under the pointer: " r=%6.4f , theta=%6.4f"
/// in modes::polar, " x=%6.4f , y=%6.4f" in every other mode; the numbers as readoutNumber
/// writes them with `digits`.
std::string pointerReadout(char mode, double x, double y, int digits = 0);

/// DRAWSPEED for a position of the speed track bar (0 slow .. 3 fast): 80, 40, 5, 0.
/// Positions outside the scale are clamped to it.
int drawSpeedForPosition(int position);

/// What the plot shows, read out by a screen reader: the mode, the formula drawn, the
/// window's x and y ranges and the last pointer readout (left out when empty).
std::string plotDescription(const State& s, const std::string& readout);

/// The calculators tried by the Calc command, in order.
const std::vector<std::string>& calculatorCandidates();

/// What the Calc command says when none of the calculators could be started: the programs
/// looked for and the Debian packages that install them.
std::string noCalculatorMessage();

/// The full path of the first candidate that is an executable file in one of the
/// colon-separated directories of `path`; nothing when none is found.
std::optional<std::string> findProgram(const std::vector<std::string>& candidates, const std::string& path);

/// The top-left corner, in screen pixels, of a window of width x height opened beside
/// `anchor`: right of it (tops aligned as far as the screen allows), else below it, else
/// left of it; when none of these fits, right of it pushed back inside `screen`.
Point besideOnScreen(const Rect& anchor, int width, int height, const Rect& screen);

/// Where a companion window of width x height opens beside the window `anchor`: where
/// besideOnScreen puts it when that is right of, below or left of the anchor; otherwise
/// (no room beside it) the place on the screen nearest to that one where it covers none of
/// `keepClear` (the anchor's controls); besideOnScreen's place when there is none.
Point companionOnScreen(const Rect& anchor, int width, int height, const Rect& screen,
                        const std::vector<Rect>& keepClear);

} // namespace ximo
