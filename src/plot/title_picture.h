// The small picture of the main menu: a framed plot with axes, ticks and two curves.
#pragma once

#include "plot/canvas.h"

namespace ximo {

/// Draws the picture over the whole canvas: the background, a frame 8 pixels in, dash-dot
/// axes through its middle with ten ticks each, a damped sine in blue and a cubic in green.
void drawTitlePicture(Canvas& c);

} // namespace ximo
