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

/// Round places of the marks and numbers of one axis: numbers at the multiples of
/// numberStep, marks at the multiples of markStep, each 1, 2 or 5 times a power of ten.
struct RoundSteps {
    double markStep = 0;
    double numberStep = 0;
};

/// How many number steps at most cross an axis of round ticks before its numbers need more room.
constexpr int roundNumberIntervals = 7;

/// The least of 1, 2 or 5 times a power of ten that is at least `least`; 0 when `least` is not
/// finite and positive.
double roundStepAtLeast(double least);

/// The round steps of an axis from low to high with at most `intervals` number steps across it;
/// zero steps when the range is not finite and positive.
RoundSteps roundSteps(double low, double high, int intervals);

/// The number at the round place v of an axis from low to high with numbers `step` apart: "0"
/// for zero, else in fixed notation with the decimals the step needs, or in scientific
/// notation ("2.5e-11", "1.2e10") when the fixed form of the axis's largest number would take
/// more than 7 digits; either way with the digits that tell numbers a step apart.
std::string roundTickText(double v, double step, double low, double high);

/// The width of the widest y number beside the frame, in the canvas's font at TICKFONT; the
/// canvas keeps its font size.
int widestYNumber(const State& s, Canvas& c);

/// The font size of the tick numbers: the view's own size when it has one, else TICKFONT.
int tickFontOf(const State& s);

/// The light colour of grid lines.
constexpr Color gridColor = 0xE6E6E6;
/// The darker light colour of the grid lines at numbered ticks when the fine grid shows too.
constexpr Color majorGridColor = 0xC8C8C8;

/// Grid lines across Image1 at the ticks the view asks for (the numbered ticks, every tick, or
/// both), in light colours, one pixel wide; nothing when the view has no grid. Drawn under
/// what is drawn next.
void drawGrid(const State& s, Canvas& image1);

/// Marks across the axes inside Image1 (at round places when s.roundTicks); sets the window canvas's font
/// colour. The caller lets the event loop run and repaints afterwards.
void TICK(const State& s, const PlotSurfaces& surfaces);
/// Marks below, left and right of the frame and the numbers below and left of it, on
/// the window canvas. At round places when s.roundTicks, the number steps widened until no two
/// numbers overlap.
void PTICK(const State& s, Canvas& window);
/// The marks and numbers of PTICK drawn into LMAP, moved from the window's frame to the
/// plot image copied into LMAP at (LMAPX - 20, 35).
void LMAPTICK(const State& s, Canvas& lmap);

} // namespace ximo
