// Tick marks and axis numbers.
#include "plot/ticks.h"

#include "text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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

void roundFrameTicks(const State& s, Canvas& c, int dx, int dy, int rightEdge);

// PTICK's marks and numbers with every window coordinate moved by (dx, dy); no x number
// reaches past rightEdge.
void frameTicks(const State& s, Canvas& c, int dx, int dy, int rightEdge = std::numeric_limits<int>::max()) {
    if (s.roundTicks) {
        roundFrameTicks(s, c, dx, dy, rightEdge);
        return;
    }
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
            c.setFontSize(tickFontOf(s));
            const int w = c.textWidth(text);
            c.textOut(std::min(nudge(px, -(w / 2)), nudge(rightEdge, -w)), nudge(fy, 7), text);
            c.setFontSize(tickFontOf(s));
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
            c.setFontSize(tickFontOf(s));
            c.textOut(nudge(fx, -c.textWidth(text) - 10), nudge(py, -(c.textHeight(text) / 2)), text);
            c.setFontSize(tickFontOf(s));
        }
    }
    for (int j = 0; j <= 10; ++j) {
        const PixelPoint mark = nudge(sshapePoint(s, s.MAXX, s.MINY + j * stepY), dx, dy);
        c.moveToExact(mark);
        c.lineToExact(nudge(mark, 4, 0));
    }
}

// Decimals that tell numbers `step` apart in fixed notation: none for a step of 1 or more.
int decimalsFor(double step) {
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

// The multiples of `step` from low to high, as k * step (never by repeated addition).
struct Multiples {
    long long first = 0, last = -1;
};
Multiples multiplesOf(double step, double low, double high) {
    // A step below a millionth of the range is no axis worth drawing; the bound keeps k in range.
    if (!(step > 0) || !((high - low) / step < 1e6)) return {};
    // A multiple within a millionth of a step (or a few units of the last place) of an edge is
    // at the edge: the quotient may have been rounded past it.
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const double first = low / step, last = high / step;
    auto slack = [](double q) { return 1e-6 + 4 * eps * std::fabs(q); };
    Multiples m{static_cast<long long>(std::ceil(first - slack(first))),
                static_cast<long long>(std::floor(last + slack(last)))};
    const double near = std::max(1e-6 * step, eps * std::max(std::fabs(low), std::fabs(high)));
    if (static_cast<double>(m.first) * step < low - near) ++m.first;
    if (static_cast<double>(m.last) * step > high + near) --m.last;
    return m;
}

// One axis of round ticks: where the marks go and which of them carry a number.
struct RoundAxis {
    RoundSteps steps;
    double low = 0, high = 0;
    long long numberEvery = 1; // numberStep / markStep
    Multiples marks;
    bool numbered(long long k) const { return k % numberEvery == 0; }
    double at(long long k) const { return static_cast<double>(k) * steps.markStep; }
};

RoundAxis roundAxis(const RoundSteps& steps, double low, double high) {
    RoundAxis a{steps, low, high, std::max(1LL, std::llround(steps.numberStep / steps.markStep)), {}};
    a.marks = multiplesOf(steps.markStep, low, high);
    return a;
}

// The marks of numbers `number` apart: 1 and 2 are halved (marks at 0.5 and 1), 5 is cut in
// fifths (marks at 1).
RoundSteps stepsOfNumbers(double number) {
    if (!(number > 0) || !std::isfinite(number)) return {};
    const double mantissa = number / std::pow(10.0, std::floor(std::log10(number) + 1e-9));
    return {mantissa > 4 ? number / 5 : number / 2, number};
}

// The next wider round steps: numbers 1 -> 2 -> 5 -> 10 apart.
RoundSteps wider(const RoundSteps& r) {
    return stepsOfNumbers(roundStepAtLeast(r.numberStep * 1.5));
}

// The round axis from low to high whose numbers, `gap` pixels apart per world unit, leave
// room between them: each is `room(text)` pixels long across the axis.
template <class Room> RoundAxis spacedAxis(double low, double high, double pixelsPerUnit, Room room) {
    RoundSteps steps = roundSteps(low, high, roundNumberIntervals);
    for (int tries = 0; tries < 40 && steps.numberStep > 0; ++tries) {
        const RoundAxis a = roundAxis(steps, low, high);
        int most = 0;
        for (long long k = a.marks.first; k <= a.marks.last; ++k)
            if (a.numbered(k))
                most = std::max(most, room(roundTickText(a.at(k), steps.numberStep, low, high)));
        if (most <= steps.numberStep * pixelsPerUnit) return a;
        steps = wider(steps);
    }
    return roundAxis(steps, low, high);
}

// The numbers are measured at TICKFONT whatever the canvas's font; the font is left as it was.
RoundAxis xAxisOf(const State& s, Canvas& c) {
    const int size = c.fontSize();
    c.setFontSize(tickFontOf(s));
    const double perUnit = (s.FRIGHT - s.FLEFT) / (s.MAXX - s.MINX);
    RoundAxis a =
        spacedAxis(s.MINX, s.MAXX, perUnit, [&](const std::string& t) { return c.textWidth(t) + 12; });
    c.setFontSize(size);
    return a;
}

RoundAxis yAxisOf(const State& s, Canvas& c) {
    const int size = c.fontSize();
    c.setFontSize(tickFontOf(s));
    const double perUnit = (s.FLO - s.FHI) / (s.MAXY - s.MINY);
    RoundAxis a =
        spacedAxis(s.MINY, s.MAXY, perUnit, [&](const std::string& t) { return c.textHeight(t) + 4; });
    c.setFontSize(size);
    return a;
}

// The font size at which the round y numbers fit in `room` pixels left of the frame: the tick
// font, or smaller for numbers that need many digits (never below 6).
int yNumberSize(const State& s, Canvas& c, const RoundAxis& ys, int room) {
    const int size = c.fontSize();
    int fits = tickFontOf(s);
    for (; fits > 6; --fits) {
        c.setFontSize(fits);
        int most = 0;
        for (long long k = ys.marks.first; k <= ys.marks.last; ++k)
            if (ys.numbered(k))
                most =
                    std::max(most, c.textWidth(roundTickText(ys.at(k), ys.steps.numberStep, s.MINY, s.MAXY)));
        if (most <= room) break;
    }
    c.setFontSize(size);
    return fits;
}

// PTICK's marks and numbers at round places, every window coordinate moved by (dx, dy); no x
// number reaches past rightEdge. The numbers are not blanked first: the surfaces are cleared
// whenever the window changes, and round numbers may stand closer than the blank is wide.
void roundFrameTicks(const State& s, Canvas& c, int dx, int dy, int rightEdge) {
    c.setFontSize(tickFontOf(s));
    const RoundAxis xs = xAxisOf(s, c);
    const RoundAxis ys = yAxisOf(s, c);
    const Point corner = SSHAPE(s, s.MINX, s.MINY);
    const int fx = nudge(corner.x, dx), fy = nudge(corner.y, dy);
    c.setPenColor(s.COLORTICK);
    c.setFontColor(s.COLORFONT);
    for (long long k = xs.marks.first; k <= xs.marks.last; ++k) {
        const double x = xs.at(k);
        const PixelPoint mark = nudge(sshapePoint(s, x, s.MINY), dx, dy);
        c.moveToExact(mark);
        c.lineToExact(nudge(mark, 0, 4));
        if (!xs.numbered(k)) continue;
        const std::string text = roundTickText(x, xs.steps.numberStep, s.MINX, s.MAXX);
        const int w = c.textWidth(text);
        c.textOut(std::min(nudge(mark.pixel.x, -(w / 2)), nudge(rightEdge, -w)), nudge(fy, 7), text);
    }
    const int ySize = yNumberSize(s, c, ys, fx - 10);
    for (long long k = ys.marks.first; k <= ys.marks.last; ++k) {
        const double y = ys.at(k);
        const PixelPoint mark = nudge(sshapePoint(s, s.MINX, y), dx, dy);
        c.moveToExact(nudge(mark, -4, 0));
        c.lineToExact(mark);
        const PixelPoint right = nudge(sshapePoint(s, s.MAXX, y), dx, dy);
        c.moveToExact(right);
        c.lineToExact(nudge(right, 4, 0));
        if (!ys.numbered(k)) continue;
        const std::string text = roundTickText(y, ys.steps.numberStep, s.MINY, s.MAXY);
        c.setFontSize(ySize);
        c.textOut(nudge(fx, -c.textWidth(text) - 10), nudge(mark.pixel.y, -(c.textHeight(text) / 2)), text);
        c.setFontSize(tickFontOf(s));
    }
}

} // namespace

int tickFontOf(const State& s) {
    return s.view.tickFontSize > 0 ? s.view.tickFontSize : s.TICKFONT;
}

void drawGrid(const State& s, Canvas& image1) {
    const ViewOptions& v = s.view;
    if (!v.majorGrid && !v.minorGrid) return;
    // (x, numbered) for every tick of each axis, as the numbers around the frame have them.
    std::vector<std::pair<double, bool>> xs, ys;
    if (s.roundTicks) {
        const RoundAxis x = xAxisOf(s, image1), y = yAxisOf(s, image1);
        for (long long k = x.marks.first; k <= x.marks.last; ++k)
            xs.emplace_back(x.at(k), x.numbered(k));
        for (long long k = y.marks.first; k <= y.marks.last; ++k)
            ys.emplace_back(y.at(k), y.numbered(k));
    } else {
        const double stepX = (s.MAXX - s.MINX) / 10, stepY = (s.MAXY - s.MINY) / 10;
        for (int i = 0; i <= 10; ++i) {
            xs.emplace_back(s.MINX + i * stepX, i % 2 == 0);
            ys.emplace_back(s.MINY + i * stepY, i % 2 == 0);
        }
    }
    image1.setPenWidth(1);
    image1.setPenStyle(PenStyle::Solid);
    // The fine lines first, so the numbered ones stay whole where they cross.
    for (const bool numbered : {false, true}) {
        const bool shown = numbered ? v.majorGrid || v.minorGrid : v.minorGrid;
        if (!shown) continue;
        image1.setPenColor(numbered && v.minorGrid ? majorGridColor : gridColor);
        for (const auto& [x, n] : xs)
            if (n == numbered) {
                image1.moveToExact(shapePoint(s, x, s.MAXY));
                image1.lineToExact(shapePoint(s, x, s.MINY));
            }
        for (const auto& [y, n] : ys)
            if (n == numbered) {
                image1.moveToExact(shapePoint(s, s.MINX, y));
                image1.lineToExact(shapePoint(s, s.MAXX, y));
            }
    }
    image1.setPenColor(s.DCOLOR);
}

double roundStepAtLeast(double least) {
    if (!std::isfinite(least) || !(least > 0)) return 0;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= least * (1 - 1e-12)) return m * power;
    return 10 * power;
}

RoundSteps roundSteps(double low, double high, int intervals) {
    const double range = high - low;
    if (!std::isfinite(range) || !(range > 0) || intervals < 1) return {};
    return stepsOfNumbers(roundStepAtLeast(range / intervals));
}

std::string roundTickText(double v, double step, double low, double high) {
    if (v == 0 || !(step > 0)) return "0";
    const int decimals = decimalsFor(step);
    const double largest = std::max(std::fabs(low), std::fabs(high));
    const std::string widest = fixedText(largest, 0, decimals, lowerWords);
    if (widest.size() - (widest.find('.') == std::string::npos ? 0 : 1) <= 7) {
        std::string t = fixedText(v, 0, decimals, lowerWords);
        if (t.find_first_not_of("-0.") == std::string::npos) return "0";
        return t;
    }
    // Scientific: as many digits as tell the largest number from its neighbour a step away.
    const int digits = std::clamp(static_cast<int>(std::floor(std::log10(largest))) -
                                      static_cast<int>(std::floor(std::log10(step) + 1e-9)) + 1,
                                  1, 17);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    std::string t(buf, r.ptr);
    const auto e = t.find('e');
    std::string mantissa = t.substr(0, e), exponent = t.substr(e + 1);
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const bool negative = exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-"));
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "e" + (negative ? "-" : "") + exponent;
}

int widestYNumber(const State& s, Canvas& c) {
    const int size = c.fontSize();
    int most = 0;
    if (s.roundTicks) {
        const RoundAxis ys = yAxisOf(s, c);
        c.setFontSize(yNumberSize(s, c, ys, s.FLEFT - 10));
        for (long long k = ys.marks.first; k <= ys.marks.last; ++k)
            if (ys.numbered(k))
                most =
                    std::max(most, c.textWidth(roundTickText(ys.at(k), ys.steps.numberStep, s.MINY, s.MAXY)));
    } else {
        c.setFontSize(tickFontOf(s));
        const double stepY = (s.MAXY - s.MINY) / 10;
        std::string text;
        for (int j = 0; j <= 10; j += 2) {
            NUMY(s, s.MINY + j * stepY, text);
            most = std::max(most, c.textWidth(text));
        }
    }
    c.setFontSize(size);
    return most;
}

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
    if (Canvas* c = surfaces.image1; c && s.roundTicks) {
        // The marks of the numbers around the frame, across the axes.
        const PixelPoint axes = shapePoint(s, 0, 0);
        c->setPenColor(s.COLORTICK);
        const RoundAxis xs = xAxisOf(s, *c), ys = yAxisOf(s, *c);
        if (s.MINY <= 0 && 0 <= s.MAXY)
            for (long long k = xs.marks.first; k <= xs.marks.last; ++k) {
                const PixelPoint p = shapePoint(s, xs.at(k), s.MINY);
                const PixelPoint onAxis{{p.pixel.x, axes.pixel.y}, {p.exact.x, axes.exact.y}};
                c->moveToExact(nudge(onAxis, 0, -3));
                c->lineToExact(nudge(onAxis, 0, 3));
            }
        if (s.MINX <= 0 && 0 <= s.MAXX)
            for (long long k = ys.marks.first; k <= ys.marks.last; ++k) {
                const PixelPoint p = shapePoint(s, s.MINX, ys.at(k));
                const PixelPoint onAxis{{axes.pixel.x, p.pixel.y}, {axes.exact.x, p.exact.y}};
                c->moveToExact(nudge(onAxis, -3, 0));
                c->lineToExact(nudge(onAxis, 3, 0));
            }
    } else if (Canvas* c = surfaces.image1) {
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
    // Round numbers keep clear of the readout right of the frame.
    frameTicks(s, window, 0, 0, s.roundTicks ? s.FRIGHT + 20 : std::numeric_limits<int>::max());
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
