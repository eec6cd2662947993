// Vertical lines and rays.
#include "plot/rays.h"

#include "plot/drawn_record.h"
#include "settings/convert.h"

#include <cmath>

namespace ximo {

namespace {

// CONVERT that also says whether the text gave a number.
bool readNumber(Evaluator& ev, const std::string& text, double& value) {
    // Empty text never reaches CONVERT, so value keeps what the caller put there.
    if (text.empty()) return false;
    CONVERT(ev, text, value);
    return !ev.MATHERROR && !ev.TOKENERROR;
}

void drawLine(const State& s, Canvas* c, const PixelPoint& a, const PixelPoint& b) {
    if (!c) return;
    c->setPenColor(s.DCOLOR);
    c->moveToExact(a);
    c->lineToExact(b);
}

// Keeps c or theta itself rather than pixels, together with the drawing state of this moment.
void record(const State& s, const PlotSurfaces& surfaces, DrawnKind kind, double value) {
    if (surfaces.drawn == nullptr) return;
    DrawnEntry e;
    e.kind = kind;
    e.state = drawnStateOf(s);
    e.value = value;
    surfaces.drawn->add(std::move(e));
}

} // namespace

// The ends are computed once in Image1 pixels and serve PICMAP too, which has the same size.
void drawVerticalLine(const State& s, const PlotSurfaces& surfaces, double c) {
    const PixelPoint b = shapePoint(s, c, s.MINY), t = shapePoint(s, c, s.MAXY);
    drawLine(s, surfaces.image1, b, t);
    drawLine(s, surfaces.picmap, b, t);
    record(s, surfaces, DrawnKind::VerticalLine, c);
}

void drawRay(const State& s, const PlotSurfaces& surfaces, double theta) {
    // MAXX = 3 and MAXY = 4 give R = 5, so theta = 0 ends at (5, 0), beyond the right edge.
    const double R = std::sqrt(s.MAXX * s.MAXX + s.MAXY * s.MAXY);
    const long double th = theta;
    // The product is formed in long double and narrowed to double once, at the end.
    const double ex = static_cast<double>(static_cast<long double>(R) * std::cos(th));
    const double ey = static_cast<double>(static_cast<long double>(R) * std::sin(th));
    const PixelPoint o = shapePoint(s, 0, 0), e = shapePoint(s, ex, ey);
    drawLine(s, surfaces.image1, o, e);
    drawLine(s, surfaces.picmap, o, e);
    record(s, surfaces, DrawnKind::Ray, theta);
}

bool DRAWVERT(State& s, Evaluator& ev, Prompts& prompts, const PlotSurfaces& surfaces) {
    LineEntry entry{"Vertical Line", "Draw a Vertical Line at", "X=", ""};
    if (prompts.editLine(entry) == DialogResult::Cancel) return false;
    // The result is ignored on purpose: XVERT is passed by reference, so an empty entry leaves the
    // last c in place and the line is drawn either way.
    readNumber(ev, entry.text, s.XVERT);
    drawVerticalLine(s, surfaces, s.XVERT);
    return true;
}

bool DRAWRAY(State& s, Evaluator& ev, Prompts& prompts, const PlotSurfaces& surfaces) {
    LineEntry entry{"Ray Line", "Enter your angle in radians", "Theta =", ""};
    if (prompts.editLine(entry) == DialogResult::Cancel) return false;
    double theta = 0;
    // No earlier angle is kept in the state, so unlike DRAWVERT there is nothing to fall back on
    // and a failed reading ends here.
    if (!readNumber(ev, entry.text, theta)) return false;
    drawRay(s, surfaces, theta);
    return true;
}

} // namespace ximo
