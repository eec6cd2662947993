// Frame rectangle, surface layout and the world-to-pixel mapping.
#include "plot/plot_surface.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ximo {

namespace {

constexpr Color skyBlue = 0xF0CAA6;

std::int32_t roundPixel(double v) {
    return static_cast<std::int32_t>(roundHalfEven(v));
}

// The clamp of SSHAPE: below 1 gives 1, 2147483647 or more (and NaN) give 2147483647.
std::int32_t clampPixel(double v) {
    constexpr double top = 2147483647.0;
    if (v < 1) return 1;
    if (!(v < top)) return std::numeric_limits<std::int32_t>::max();
    return roundPixel(v);
}

// The clamp of an exact position: below 1 gives 1 as for the pixel, and it stops a million
// pixels out (NaN gives that too), so a painter never meets an infinity or a 1e300. A
// segment to a point that far keeps its direction across the plot to well within a
// thousandth of a pixel.
constexpr double exactLimit = 1048576.0;

double clampExact(double v) {
    if (v < 1) return 1;
    if (!(v < exactLimit)) return exactLimit;
    return v;
}

// The world point in graph-window pixels, before rounding and clamping.
PointF windowPosition(const State& s, double x, double y) {
    return {s.FLEFT + (x - s.MINX) * (s.FRIGHT - s.FLEFT) / (s.MAXX - s.MINX),
            s.FLO + (y - s.MINY) * (s.FHI - s.FLO) / (s.MAXY - s.MINY)};
}

} // namespace

PlotLayout SECOND(State& s, std::int32_t windowWidth, std::int32_t windowHeight) {
    PlotLayout layout;
    s.FLEFT = roundPixel(0.12 * windowWidth);
    s.FHI = roundPixel(0.10 * windowHeight);
    s.FLO = s.FHI + roundPixel(0.65 * windowHeight);
    if (s.CHOICE == modes::polar || s.CHOICE == modes::parametric) {
        s.FRIGHT = s.FLEFT + (s.FLO - s.FHI);
        layout.imagesLaidOut = false;
    } else {
        s.FRIGHT = s.FLEFT + roundPixel(0.6 * windowWidth);
    }
    const std::int32_t w = s.FRIGHT - s.FLEFT - 2;
    const std::int32_t h = s.FLO - s.FHI - 2;
    layout.image1 = {s.FLEFT + 1, s.FHI + 1, s.FLEFT + 1 + w, s.FHI + 1 + h};
    layout.PRECT = {0, 0, w, h};
    layout.lmapWidth = w + s.LMAPX;
    layout.lmapHeight = h + s.LMAPY;
    // The caption rectangle of LMAP in every mode: the square modes lay LMAP out the same
    // way right afterwards, and a caption must not depend on the mode shown before.
    s.ILEFT = 95;
    s.IHI = 50;
    s.IRIGHT = layout.lmapWidth - 10;
    s.ILO = layout.lmapHeight - 80;
    const std::int32_t left2 = s.FLEFT - 100, top2 = s.FHI + 20;
    layout.image2 = {left2, top2, left2 + 40, top2 + (s.FLO - s.FHI - 10)};
    return layout;
}

void paintLaidOutSurfaces(const State& s, const PlotLayout& layout, const PlotSurfaces& surfaces) {
    if (layout.imagesLaidOut) {
        if (Canvas* c = surfaces.image1) {
            c->setBrushStyle(BrushStyle::Solid);
            c->setBrushColor(s.BCOLOR);
            c->setPenWidth(2);
            c->setPenColor(colors::black);
            c->rectangle({0, 0, layout.image1.width(), layout.image1.height()});
        }
        if (Canvas* c = surfaces.picmap) {
            c->setBrushStyle(BrushStyle::Solid);
            c->setBrushColor(s.BCOLOR);
            c->setPenColor(s.DCOLOR);
        }
        if (Canvas* c = surfaces.lmap) {
            c->setBrushStyle(BrushStyle::Solid);
            c->setBrushColor(s.BCOLOR);
            c->setFontColor(s.COLORFONT);
            c->setFontSize(s.FONTSIZE);
            c->setFontOrientation(900);
            c->textOut(50, roundPixel(0.5 * layout.lmapHeight), "Vertical Axis");
            c->setFontOrientation(0);
            c->textOut(roundPixel(0.5 * layout.lmapWidth), layout.lmapHeight - 50, "Hor Axis");
        }
    }
    if (Canvas* c = surfaces.image2) {
        c->setBrushStyle(BrushStyle::Solid);
        c->setBrushColor(s.PCOLOR);
        c->setPenColor(s.PCOLOR);
        c->setFontSize(s.FONTSIZE);
        c->rectangle({0, 0, layout.image2.width(), layout.image2.height()});
        c->setPenColor(s.DCOLOR);
    }
}

Point SSHAPE(const State& s, double x, double y) {
    return sshapePoint(s, x, y).pixel;
}

Point SHAPE(const State& s, double x, double y) {
    return shapePoint(s, x, y).pixel;
}

PixelPoint sshapePoint(const State& s, double x, double y) {
    const PointF f = windowPosition(s, x, y);
    return {{clampPixel(f.x), clampPixel(f.y)}, {clampExact(f.x), clampExact(f.y)}};
}

PixelPoint shapePoint(const State& s, double x, double y) {
    const PixelPoint p = sshapePoint(s, x, y);
    return {{p.pixel.x - s.FLEFT - 1, p.pixel.y - s.FHI - 1},
            {p.exact.x - (s.FLEFT + 1), p.exact.y - (s.FHI + 1)}};
}

WorldPoint UNSHAPE(const State& s, std::int32_t ix, std::int32_t iy) {
    return {ix * (s.MAXX - s.MINX) / (s.FRIGHT - s.FLEFT) + s.MINX,
            iy * (s.MAXY - s.MINY) / (s.FHI - s.FLO) + s.MAXY};
}

void FRAME(const State& s, const PlotSurfaces& surfaces) {
    const std::vector<Point> outline{
        {s.FLEFT, s.FHI}, {s.FRIGHT, s.FHI}, {s.FRIGHT, s.FLO}, {s.FLEFT, s.FLO}, {s.FLEFT, s.FHI}};
    if (Canvas* c = surfaces.window) {
        c->setPenColor(s.COLORTICK);
        c->setPenStyle(PenStyle::Solid);
        c->setBrushColor(skyBlue);
        c->polyline(outline);
        c->setBrushColor(s.PCOLOR);
        c->setPenColor(s.DCOLOR);
    }
    if (Canvas* c = surfaces.lmap) {
        c->setBrushColor(s.BCOLOR);
        c->polyline(outline);
        c->setBrushColor(s.BCOLOR);
        c->setPenColor(s.DCOLOR);
    }
}

int axisWidthOf(const State& s) {
    return std::clamp(s.view.lineWidth, 1, 4);
}

int curveWidthOf(const State& s) {
    return axisWidthOf(s) + 1;
}

void AXES(const State& s, Canvas& image1) {
    image1.setPenWidth(axisWidthOf(s));
    image1.setPenColor(s.COLORAXES);
    image1.setPenStyle(PenStyle::DashDot);
    // Where the curves cross the axes, the axes are: at their exact places too.
    if (s.MINY < 0 && s.MAXY > 0) {
        image1.moveToExact(shapePoint(s, s.MINX, 0));
        image1.lineToExact(shapePoint(s, s.MAXX, 0));
    }
    if (s.MINX < 0 && s.MAXX > 0) {
        image1.moveToExact(shapePoint(s, 0, s.MINY));
        image1.lineToExact(shapePoint(s, 0, s.MAXY));
    }
    image1.setPenStyle(PenStyle::Solid);
    image1.setPenColor(s.DCOLOR);
    image1.setPenWidth(curveWidthOf(s));
}

} // namespace ximo
