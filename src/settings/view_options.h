// The view's options for a room: the projector preset and the choices the "View" menu offers.
#pragma once

#include "state/state.h"

#include <array>

namespace ximo {

/// The line widths the view offers, in pixels of the axes.
constexpr std::array<int, 4> viewLineWidths{1, 2, 3, 4};
/// Font sizes the view offers for the tick numbers and for the captions (0: the standard size).
constexpr std::array<int, 3> viewNumberSizes{0, 18, 24};
constexpr std::array<int, 3> viewCaptionSizes{0, 24, 32};
/// Significant digits the readout offers (0: four decimals, the standard readout).
constexpr std::array<int, 3> viewReadoutDigits{0, 8, 15};

/// v with thick lines and large text for a projector (the grid, the digits and the colours as
/// they were).
ViewOptions projectorView(const ViewOptions& v);
/// v with the standard line width and text sizes.
ViewOptions standardSizes(const ViewOptions& v);
/// Whether v has the projector's line width and text sizes.
bool isProjectorView(const ViewOptions& v);
/// The colour c in the dark scheme: its hue and saturation kept, its lightness turned round so
/// that white becomes a dark background, black a light text and the full colours of curves
/// lighter, readable on the dark background.
Color darkSchemeColor(Color c);

/// v with every value held to what the view offers: a line width outside 1..4 is brought inside
/// it, a size or a number of digits that is not offered becomes the standard one. For options
/// read back from a settings file that may hold anything.
ViewOptions offeredView(ViewOptions v);

} // namespace ximo
