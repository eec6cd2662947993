// Vertical lines and rays.
#include "plot/rays.h"

#include "settings/convert.h"

#include <cmath>

namespace ximo {

namespace {

// CONVERT that also says whether the text gave a number.
bool readNumber(Evaluator& ev, const std::string& text, double& value) {
    if (text.empty()) return false;
    CONVERT(ev, text, value);
    return !ev.MATHERROR && !ev.TOKENERROR;
}

void drawLine(const State& s, Canvas* c, Point a, Point b) {
    if (!c) return;
    c->setPenColor(s.DCOLOR);
    c->moveTo(a.x, a.y);
    c->lineTo(b.x, b.y);
}

} // namespace

bool DRAWVERT(State& s, Evaluator& ev, Prompts& prompts, const PlotSurfaces& surfaces) {
    LineEntry entry{"Vertical Line", "Draw a Vertical Line at", "X=", ""};
    if (prompts.editLine(entry) == DialogResult::Cancel) return false;
    readNumber(ev, entry.text, s.XVERT);
    const Point b = SHAPE(s, s.XVERT, s.MINY), t = SHAPE(s, s.XVERT, s.MAXY);
    drawLine(s, surfaces.image1, b, t);
    drawLine(s, surfaces.picmap, b, t);
    return true;
}

bool DRAWRAY(State& s, Evaluator& ev, Prompts& prompts, const PlotSurfaces& surfaces) {
    LineEntry entry{"Ray Line", "Enter your angle in radians", "Theta =", ""};
    if (prompts.editLine(entry) == DialogResult::Cancel) return false;
    const double R = std::sqrt(s.MAXX * s.MAXX + s.MAXY * s.MAXY);
    double theta = 0;
    if (!readNumber(ev, entry.text, theta)) return false;
    const long double th = theta;
    const double ex = static_cast<double>(static_cast<long double>(R) * std::cos(th));
    const double ey = static_cast<double>(static_cast<long double>(R) * std::sin(th));
    const Point o = SHAPE(s, 0, 0), e = SHAPE(s, ex, ey);
    drawLine(s, surfaces.image1, o, e);
    drawLine(s, surfaces.picmap, o, e);
    return true;
}

} // namespace ximo
