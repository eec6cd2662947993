// Start-of-mode resets of the shared state.
#include "state/state.h"

#include <cmath>
#include <limits>

namespace ximo {

// Resets the shared state when a mode starts and derives the graph window's size from the screen
// size. CHOSEN is the entry point for a mode: it reads CHOICE, which must be set beforehand, and
// calls FIRST for the general defaults. The colour presets are loaded separately by COLORS.
// graphWindowSize reads the screen size that FIRST stores, so it gives a useful result only after
// that, and it rounds through roundHalfEven.
std::int64_t roundHalfEven(double v) {
    constexpr double limit = 9223372036854775808.0; // 2^63
    const double r = std::nearbyint(v);
    if (std::isnan(r)) return 0;
    // 2^63 itself does not fit, hence >= here; -2^63 does fit, hence the strict < below.
    if (r >= limit) return std::numeric_limits<std::int64_t>::max();
    if (r < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

void COLORS(State& s) {
    s.COLOR1 = colors::white;
    s.COLOR2 = colors::blue;
    s.COLOR5 = colors::fuchsia;
    s.PCOLOR = colors::white;
    s.BCOLOR = colors::white;
    s.DRAWCOLOR = {colors::blue, colors::green, colors::purple, colors::red, colors::lime, colors::white};
}

void FIRST(State& s, std::int32_t screenWidth, std::int32_t screenHeight) {
    s.FONTSIZE = 18;
    s.TICKFONT = 13;
    s.REGYCOL = 2;
    s.REGXCOL = 1;
    s.YCOL = 2;
    s.XCOL = 1;
    s.LMAPX = 130;
    s.LMAPY = 160;
    s.DHEIGHT = screenHeight;
    s.DWIDTH = screenWidth;
    s.MINX = -5;
    s.MAXX = 5;
    s.MINY = -5;
    s.MAXY = 5;
    s.roundTicks = false;
    s.MINT = 0;
    s.MAXT = 6.3;
    s.STEP = 0.1;
    // assign(1, '0') rather than = "0": GCC 12 at -O3 reports a false -Wrestrict on the latter.
    for (std::string* f : {&s.SFUNC, &s.XFUNC, &s.YFUNC, &s.SERIESFUNC})
        f->assign(1, '0');
    s.KSTART = 1;
    s.KEND = 10;
    s.TITLE.clear();
    s.GRAPHDRAWN = false;
    s.GRAPHSAVED = false;
    s.DRAWSPEED = 40;
    s.DCOLOR = colors::blue;
    s.PCOLOR = colors::white;
    s.COLORAXES = colors::fuchsia;
    s.COLORTICK = colors::blue;
    s.COLORFONT = colors::blue;
    s.BCOLOR = colors::white;
    s.NEWFUNC = false;
    s.NEWCOLOR = false;
    s.SERIESCALLED = false;
    s.FBTN = 1;
    s.ROOTN = 1.0;
    s.PAR.fill(0.0);
    s.SUB = 10;
    s.AREACHOICE = areaMethods::trapezoids;
    // The history slots take DCOLOR, so this has to come after DCOLOR is set to blue above.
    for (int i = 0; i < 5; ++i) {
        s.FSTR[i] = {"0", s.DCOLOR};
        s.XSTR[i] = {"0", s.DCOLOR};
        s.YSTR[i] = {"0", s.DCOLOR};
    }
    s.VERTSTR.clear();
    s.HORSTR.clear();
    s.ANIM = false;
    s.DRAWING = false;
}

void CHOSEN(State& s, std::int32_t screenWidth, std::int32_t screenHeight) {
    for (std::string* f : {&s.SFUNC, &s.XFUNC, &s.YFUNC})
        f->assign(1, '0');
    s.MINX = -5;
    s.MAXX = 5;
    s.MINY = -5;
    s.MAXY = 5;
    switch (s.CHOICE) {
    case modes::rectangular:
    case modes::data:
    case modes::integrals:
        // FIRST leaves the x domain alone, so it is set to the window's -5..5 here.
        s.DMINX = s.MINX;
        s.DMAXX = s.MAXX;
        s.FUNCTIONCALLED = false;
        s.NEWTCALLED = false;
        s.NEWTSTART = false;
        FIRST(s, screenWidth, screenHeight);
        // Data mode starts with the flag set, unlike the other two modes of this branch.
        if (s.CHOICE == modes::data) s.FUNCTIONCALLED = true;
        break;
    case modes::polar:
    case modes::parametric:
        s.FUNCTIONCALLED = false;
        FIRST(s, screenWidth, screenHeight);
        break;
    // Any other CHOICE, such as modes::exit, still gets the formula and window resets above, but
    // not FIRST.
    default:
        break;
    }
}

WindowSize graphWindowSize(const State& s) {
    // A screen of 1366 by 768 gives 1229.4 and 614.4, so a window of 1229 by 614.
    return {static_cast<std::int32_t>(roundHalfEven(s.DWIDTH * 0.9)),
            static_cast<std::int32_t>(roundHalfEven(s.DHEIGHT * 0.8))};
}

} // namespace ximo
