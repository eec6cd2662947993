// Tick marks and axis numbers.
#include "plot/ticks.h"

#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ximo {

namespace {

// Paints over an earlier number before a new one is written.
const std::string blank(13, ' ');

void numberText(double range, double v, const int (&widths)[4], const int (&decimals)[4], std::string& text) {
    const double r = range * 10;
    int cls;
    if (r <= 1)
        cls = 0;
    else if (r > 1 && r <= 10)
        cls = 1;
    else if (r > 10 && r <= 100)
        cls = 2;
    else if (r > 100)
        cls = 3;
    else
        return; // NaN: no class applies
    text = fixedText(v, widths[cls], decimals[cls], lowerWords);
}

// a + b in window pixels, held within int: SSHAPE gives 2147483647 for a point far off the
// window, and a mark or a number beside such a point lies off the picture anyway.
int nudge(int a, long long b) {
    return static_cast<int>(
        std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// p moved by (dx, dy) pixels, the pixel held within int as nudge holds it.
PixelPoint nudge(const PixelPoint& p, long long dx, long long dy) {
    return {{nudge(p.pixel.x, dx), nudge(p.pixel.y, dy)},
            {p.exact.x + static_cast<double>(dx), p.exact.y + static_cast<double>(dy)}};
}

// PTICK's marks and numbers with every window coordinate moved by (dx, dy); no x number
// reaches past rightEdge.
void frameTicks(const State& s, Canvas& c, int dx, int dy, int rightEdge = std::numeric_limits<int>::max()) {
    const double stepX = (s.MAXX - s.MINX) / 10;
    const double stepY = (s.MAXY - s.MINY) / 10;
    const Point corner = SSHAPE(s, s.MINX, s.MINY);
    const int fx = nudge(corner.x, dx), fy = nudge(corner.y, dy);
    c.setPenColor(s.COLORTICK);
    std::string text;
    // The marks sit where the axes and curves are drawn, exact places included; the numbers
    // keep to whole pixels.
    for (int i = 0; i <= 10; ++i) {
        const double x = s.MINX + i * stepX;
        const PixelPoint mark = nudge(sshapePoint(s, x, s.MINY), dx, dy);
        const int px = mark.pixel.x;
        c.moveToExact(mark);
        c.lineToExact(nudge(mark, 0, 4));
        if (i % 2 == 0) {
            NUMX(s, x, text);
            c.setFontColor(s.COLORFONT);
            c.textOut(nudge(px, -(c.textWidth(blank) / 2)), nudge(fy, 7), blank);
            c.setFontSize(s.TICKFONT);
            const int w = c.textWidth(text);
            c.textOut(std::min(nudge(px, -(w / 2)), nudge(rightEdge, -w)), nudge(fy, 7), text);
            c.setFontSize(s.TICKFONT);
        }
    }
    for (int j = 0; j <= 10; ++j) {
        const double y = s.MINY + j * stepY;
        const PixelPoint mark = nudge(sshapePoint(s, s.MINX, y), dx, dy);
        const int py = mark.pixel.y;
        c.moveToExact(nudge(mark, -4, 0));
        c.lineToExact(mark);
        if (j % 2 == 0) {
            NUMY(s, y, text);
            c.setFontColor(s.COLORFONT);
            c.textOut(nudge(fx, -c.textWidth(blank) - 10), nudge(py, -(c.textHeight(blank) / 2)), blank);
            c.setFontSize(s.TICKFONT);
            c.textOut(nudge(fx, -c.textWidth(text) - 10), nudge(py, -(c.textHeight(text) / 2)), text);
            c.setFontSize(s.TICKFONT);
        }
    }
    for (int j = 0; j <= 10; ++j) {
        const PixelPoint mark = nudge(sshapePoint(s, s.MAXX, s.MINY + j * stepY), dx, dy);
        c.moveToExact(mark);
        c.lineToExact(nudge(mark, 4, 0));
    }
}

} // namespace

void NUMX(const State& s, double x, std::string& text) {
    static constexpr int widths[4] = {5, 5, 5, 5};
    static constexpr int decimals[4] = {4, 3, 2, 1};
    numberText(s.MAXX - s.MINX, x, widths, decimals, text);
}

void NUMY(const State& s, double y, std::string& text) {
    static constexpr int widths[4] = {4, 4, 4, 5};
    static constexpr int decimals[4] = {3, 2, 1, 1};
    numberText(s.MAXY - s.MINY, y, widths, decimals, text);
}

void TICK(const State& s, const PlotSurfaces& surfaces) {
    const double stepX = (s.MAXX - s.MINX) / 10;
    const double stepY = (s.MAXY - s.MINY) / 10;
    if (Canvas* c = surfaces.image1) {
        // The marks cross the axes where the axes are drawn, exact places included.
        const PixelPoint axes = shapePoint(s, 0, 0);
        for (int i = 0; i <= 10; ++i) {
            c->setPenColor(s.COLORTICK);
            const PixelPoint p = shapePoint(s, s.MINX + i * stepX, s.MINY);
            if (s.MINY <= 0 && 0 <= s.MAXY) {
                const PixelPoint onAxis{{p.pixel.x, axes.pixel.y}, {p.exact.x, axes.exact.y}};
                c->moveToExact(nudge(onAxis, 0, -3));
                c->lineToExact(nudge(onAxis, 0, 3));
            }
        }
        for (int j = 0; j <= 10; ++j) {
            c->setPenColor(s.COLORTICK);
            const PixelPoint p = shapePoint(s, s.MINX, s.MINY + j * stepY);
            if (s.MINX <= 0 && 0 <= s.MAXX) {
                const PixelPoint onAxis{{axes.pixel.x, p.pixel.y}, {axes.exact.x, p.exact.y}};
                c->moveToExact(nudge(onAxis, -3, 0));
                c->lineToExact(nudge(onAxis, 3, 0));
            }
        }
    }
    if (surfaces.window) surfaces.window->setFontColor(s.COLORFONT);
    if (surfaces.image1) surfaces.image1->setPenColor(s.DCOLOR);
}

void PTICK(const State& s, Canvas& window) {
    frameTicks(s, window, 0, 0);
    window.setFontColor(s.COLORFONT);
    window.setPenColor(s.DCOLOR);
}

void LMAPTICK(const State& s, Canvas& lmap) {
    // The full graph holds the plot image at (LMAPX - 20, 35); the window has it at
    // (FLEFT + 1, FHI + 1). Moving the window's marks by the difference puts every number
    // beside its own tick of the copied plot, whatever the frame's place in the window.
    // The plot ends 20 pixels before the picture's edge: the last x number, centred on its
    // tick, would run to the edge, so it keeps a few pixels of margin.
    frameTicks(s, lmap, s.LMAPX - 20 - (s.FLEFT + 1), 35 - (s.FHI + 1), lmap.width() - 4);
}

} // namespace ximo
