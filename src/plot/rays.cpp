// Vertical lines and rays.
#include "plot/rays.h"

#include <cmath>

namespace ximo {

namespace {

// A numeric field's text evaluated as a formula; false (value untouched) when the text
// is empty or does not evaluate.
bool readNumber(Evaluator& ev, const std::string& text, double& value) {
    if (text.empty()) return false;
    ev.MATHERROR = ev.TOKENERROR = false;
    const double v = ev.PARSE(text, 0.0);
    if (ev.MATHERROR || ev.TOKENERROR) return false;
    value = v;
    return true;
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
