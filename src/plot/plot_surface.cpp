// Frame rectangle, surface layout and the world-to-pixel mapping.
#include "plot/plot_surface.h"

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
    const double fx = s.FLEFT + (x - s.MINX) * (s.FRIGHT - s.FLEFT) / (s.MAXX - s.MINX);
    const double fy = s.FLO + (y - s.MINY) * (s.FHI - s.FLO) / (s.MAXY - s.MINY);
    return {clampPixel(fx), clampPixel(fy)};
}

Point SHAPE(const State& s, double x, double y) {
    const Point p = SSHAPE(s, x, y);
    return {p.x - s.FLEFT - 1, p.y - s.FHI - 1};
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

void AXES(const State& s, Canvas& image1) {
    image1.setPenWidth(1);
    image1.setPenColor(s.COLORAXES);
    image1.setPenStyle(PenStyle::DashDot);
    if (s.MINY < 0 && s.MAXY > 0) {
        const Point a = SHAPE(s, s.MINX, 0), b = SHAPE(s, s.MAXX, 0);
        image1.moveTo(a.x, a.y);
        image1.lineTo(b.x, b.y);
    }
    if (s.MINX < 0 && s.MAXX > 0) {
        const Point a = SHAPE(s, 0, s.MINY), b = SHAPE(s, 0, s.MAXY);
        image1.moveTo(a.x, a.y);
        image1.lineTo(b.x, b.y);
    }
    image1.setPenStyle(PenStyle::Solid);
    image1.setPenColor(s.DCOLOR);
    image1.setPenWidth(2);
}

} // namespace ximo
