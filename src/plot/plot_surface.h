// The plot rectangle of the graph window, its drawing surfaces and the world-to-pixel mapping.
#pragma once

#include "plot/canvas.h"
#include "state/state.h"

#include <cstdint>

namespace ximo {

class DrawnRecord;

/// The surfaces a drawing routine may touch; a null pointer is a surface the caller does
/// not have (a routine skips it).
struct PlotSurfaces {
    Canvas* window = nullptr;     // the graph window's own canvas: frame outline, numbers around it
    Canvas* image1 = nullptr;     // the plot area, in Image1 pixels
    Canvas* image2 = nullptr;     // the vertical caption strip left of the frame
    Canvas* picmap = nullptr;     // the copy of the plot image
    Canvas* lmap = nullptr;       // the full graph with margins
    DrawnRecord* drawn = nullptr; // what was drawn on image1 since it was cleared, where it is kept
};

/// Where SECOND places the surfaces, in graph-window pixels (right and bottom exclusive).
struct PlotLayout {
    Rect image1; // left FLEFT + 1, top FHI + 1, size (FRIGHT - FLEFT - 2) by (FLO - FHI - 2)
    Rect image2; // left FLEFT - 100, top FHI + 20, 40 wide, FLO - FHI - 10 high
    Rect PRECT;  // (0, 0, Image1 width, Image1 height): the size of PICMAP
    std::int32_t lmapWidth = 0, lmapHeight = 0; // Image1 size plus LMAPX, LMAPY
    bool imagesLaidOut = true; // false in the square modes: Image1, PICMAP and LMAP are left as they are
};

/// Computes the frame rectangle (FLEFT, FHI, FRIGHT, FLO) for CHOICE from the graph
/// window's size, and ILEFT..ILO of LMAP; returns where the surfaces go.
PlotLayout SECOND(State& s, std::int32_t windowWidth, std::int32_t windowHeight);

/// Paints the surfaces SECOND laid out, once the caller has sized them: Image1 filled
/// with BCOLOR, PICMAP's brush and pen, LMAP's placeholder captions, the cleared Image2 strip.
/// Image1, PICMAP and LMAP are left alone when the layout did not lay them out.
void paintLaidOutSurfaces(const State& s, const PlotLayout& layout, const PlotSurfaces& surfaces);

/// World point to graph-window pixel, clamped: below 1 gives 1, 2147483647 or more and NaN give 2147483647.
Point SSHAPE(const State& s, double x, double y);
/// World point to Image1 pixel: SSHAPE minus (FLEFT + 1, FHI + 1).
Point SHAPE(const State& s, double x, double y);
/// World point to graph-window pixels: SSHAPE's pixel and the exact position it rounds
/// (clamped alike below; above, and for NaN, held at a million pixels, where the pixel
/// goes on to 2147483647).
PixelPoint sshapePoint(const State& s, double x, double y);
/// sshapePoint on Image1: both moved by (FLEFT + 1, FHI + 1), the pixel SHAPE's.
PixelPoint shapePoint(const State& s, double x, double y);

struct WorldPoint {
    double x = 0;
    double y = 0;
};
/// Image1 pixel to world point; no guard, a degenerate frame gives infinities or NaNs.
WorldPoint UNSHAPE(const State& s, std::int32_t ix, std::int32_t iy);

/// The pen width of the axes: the view's line width, 1 to 4 pixels.
int axisWidthOf(const State& s);
/// The pen width of a curve: one pixel wider than the axes (2 at the view's default).
int curveWidthOf(const State& s);

/// Draws the frame outline on the window canvas and on LMAP.
void FRAME(const State& s, const PlotSurfaces& surfaces);
/// Draws the axes y = 0 and x = 0 on Image1 (dash-dot, COLORAXES, axisWidthOf) and leaves
/// the pen ready for curves: solid, DCOLOR, curveWidthOf (2 at the view's default).
void AXES(const State& s, Canvas& image1);

} // namespace ximo
