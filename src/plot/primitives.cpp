// Plot primitives on Image1.
#include "plot/primitives.h"

#include "plot/plot_surface.h"

namespace ximo {

namespace {
// Turns world points into pen strokes and text markers on Image1. SKETCH draws from wherever the
// pen was left, so a curve needs PLOTPOINT first to park the pen at its start. PLOTSEQ places its
// own marker and needs no earlier call.
std::int32_t roundPixel(double v) {
    return static_cast<std::int32_t>(roundHalfEven(v));
}
} // namespace

void DELAY(PlotHost& host, std::int32_t ms) {
    if (ms > 0) host.delay(ms);
}

void PLOTPOINT(const State& s, Canvas& image1, double x, double y) {
    const PixelPoint p = shapePoint(s, x, y);
    image1.setPenColor(s.DCOLOR);
    image1.moveToExact(p);
    image1.lineToExact(p);
}

void SKETCH(const State& s, Canvas& image1, PlotHost& host, double x, double y) {
    const PixelPoint p = shapePoint(s, x, y);
    DELAY(host, s.DRAWSPEED);
    image1.setPenColor(s.DCOLOR);
    image1.setPenWidth(curveWidthOf(s));
    image1.setPenStyle(PenStyle::Solid);
    image1.lineToExact(p);
    image1.setPenWidth(1);
}

void PLOTSEQ(const State& s, Canvas& image1, PlotHost& host, double x, double y, SeqSymbol symbol) {
    DELAY(host, s.DRAWSPEED);
    const Point p = SHAPE(s, x, y);
    image1.moveTo(p.x, p.y);
    image1.setPenColor(s.DCOLOR);
    image1.setFontColor(s.COLORFONT);
    if (symbol == SeqSymbol::Circle) {
        image1.setFontSize(12);
        const int h = image1.textHeight("o"), w = image1.textWidth("o");
        // Shifts the text so the glyph sits on the point: w = 10 and h = 20 move it 4 pixels left
        // and 12 up.
        image1.textOut(p.x - roundPixel(0.4 * w), p.y - roundPixel(0.6 * h), "o");
        image1.setFontSize(14);
    } else {
        // The size is set before measuring, since the offsets depend on it; an x range of 1000
        // takes 12, 999 takes 22.
        image1.setFontSize(s.MAXX - s.MINX >= 1000 ? 12 : 22);
        const int h = image1.textHeight("."), w = image1.textWidth(".");
        image1.textOut(p.x - roundPixel(0.3 * w), p.y - roundPixel(0.65 * h), ".");
    }
}

} // namespace ximo
