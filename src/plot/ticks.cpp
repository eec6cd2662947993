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

// PTICK's marks and numbers with every window coordinate moved by (dx, dy); no x number
// reaches past rightEdge.
void frameTicks(const State& s, Canvas& c, int dx, int dy, int rightEdge = std::numeric_limits<int>::max()) {
    const double stepX = (s.MAXX - s.MINX) / 10;
    const double stepY = (s.MAXY - s.MINY) / 10;
    const Point corner = SSHAPE(s, s.MINX, s.MINY);
    const int fx = nudge(corner.x, dx), fy = nudge(corner.y, dy);
    c.setPenColor(s.COLORTICK);
    std::string text;
    for (int i = 0; i <= 10; ++i) {
        const double x = s.MINX + i * stepX;
        const Point p = SSHAPE(s, x, s.MINY);
        const int px = nudge(p.x, dx), py = nudge(p.y, dy);
        c.moveTo(px, py);
        c.lineTo(px, nudge(py, 4));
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
        const Point p = SSHAPE(s, s.MINX, y);
        const int px = nudge(p.x, dx), py = nudge(p.y, dy);
        c.moveTo(nudge(px, -4), py);
        c.lineTo(px, py);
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
        const Point p = SSHAPE(s, s.MAXX, s.MINY + j * stepY);
        const int px = nudge(p.x, dx), py = nudge(p.y, dy);
        c.moveTo(px, py);
        c.lineTo(nudge(px, 4), py);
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
        const Point axes = SHAPE(s, 0, 0);
        for (int i = 0; i <= 10; ++i) {
            c->setPenColor(s.COLORTICK);
            const Point p = SHAPE(s, s.MINX + i * stepX, s.MINY);
            if (s.MINY <= 0 && 0 <= s.MAXY) {
                c->moveTo(p.x, axes.y - 3);
                c->lineTo(p.x, axes.y + 3);
            }
        }
        for (int j = 0; j <= 10; ++j) {
            c->setPenColor(s.COLORTICK);
            const Point p = SHAPE(s, s.MINX, s.MINY + j * stepY);
            if (s.MINX <= 0 && 0 <= s.MAXX) {
                c->moveTo(axes.x - 3, p.y);
                c->lineTo(axes.x + 3, p.y);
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
