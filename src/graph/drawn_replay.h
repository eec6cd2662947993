// Drawing the plot again from the record of what was drawn on it.
#pragma once

#include "plot/canvas.h"
#include "plot/drawn_record.h"
#include "state/state.h"

#include <functional>

namespace ximo {

/// Draws an opened picture of the record stretched over the whole of a canvas.
using PictureDrawer = std::function<void(const DrawnEntry& picture, Canvas& image1)>;
/// Draws a calculus entry of the record (a derivative, an antiderivative, a tangent, a normal,
/// a secant or marked points) in the window of s, its caption as line `captionRow` of the
/// plot's captions.
using CalculusDrawer =
    std::function<void(const State& s, const DrawnEntry& e, Canvas& image1, int captionRow)>;

/// Draws the plot of the record on image1 (sized as the plot, or any canvas that maps the
/// plot's pixels): the cleared plot of s (PCOLOR, tick marks, axes) and then every entry in
/// order, each with the state it read and with s's window, at full speed: curves, lines,
/// rays and data points. Pictures are read by the toolkit: `pictures` draws them, and the
/// calculus drawings are made above the core: `calculus` draws them. Without one they are
/// left out. s is left as it is.
void replayPlot(const State& s, const DrawnRecord& record, Canvas& image1, const PictureDrawer& pictures = {},
                const CalculusDrawer& calculus = {});

} // namespace ximo
