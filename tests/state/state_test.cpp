// Mode start-up resets of the shared state.
#include "state/state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace ximo {
namespace {

TEST(Chosen, RectangularModeResetsDomainPolarKeepsIt) {
    State s;
    s.CHOICE = modes::rectangular;
    CHOSEN(s, 1440, 900);
    s.DMINX = -2;
    s.DMAXX = 3;
    s.NEWTCALLED = true;
    s.CHOICE = modes::polar;
    CHOSEN(s, 1440, 900);
    EXPECT_EQ(s.DMINX, -2);
    EXPECT_EQ(s.DMAXX, 3);
    EXPECT_TRUE(s.NEWTCALLED);
    s.CHOICE = modes::rectangular;
    CHOSEN(s, 1440, 900);
    EXPECT_EQ(s.DMINX, -5);
    EXPECT_EQ(s.DMAXX, 5);
    EXPECT_FALSE(s.NEWTCALLED);
}

// The parameter A and its copy in PAR start equal, so the test tells them apart: A keeps 2.5 and
// the copy returns to 0.
TEST(Chosen, ParametersSurviveButEditedCopiesReset) {
    State s;
    s.A = 2.5;
    s.PAR[0] = 2.5;
    s.CHOICE = modes::parametric;
    CHOSEN(s, 800, 600);
    EXPECT_EQ(s.A, 2.5);
    EXPECT_EQ(s.PAR[0], 0.0);
}

TEST(Chosen, EveryModeStartsFromTheDefaults) {
    for (char mode : {modes::rectangular, modes::polar, modes::parametric, modes::data, modes::integrals}) {
        SCOPED_TRACE(mode);
        State s;
        s.MINT = 1;
        s.MAXT = 2;
        s.STEP = 0.5;
        // Only one slot is changed, but the loop below checks them all for the default formula and
        // colour.
        s.FSTR[2] = {"x^2", colors::red};
        s.CHOICE = mode;
        CHOSEN(s, 1440, 900);
        EXPECT_EQ(s.MINT, 0);
        EXPECT_EQ(s.MAXT, 6.3);
        EXPECT_EQ(s.STEP, 0.1);
        for (const auto& slot : s.FSTR) {
            EXPECT_EQ(slot.Formula, "0");
            EXPECT_EQ(slot.Color, colors::blue);
        }
        // Of the five modes, only data mode leaves this flag set.
        EXPECT_EQ(s.FUNCTIONCALLED, mode == modes::data);
    }
}

// FIRST and State{} both spell the defaults: after FIRST on a state where every member has
// changed, the members it resets hold their State{} values and the rest are as they were.
TEST(First, GivesAFreshStateApartFromWhatItKeeps) {
    // Each value here has to differ from its default, or a member that FIRST fails to reset would
    // go unnoticed. A member added to the state needs a line here, and one among the expected
    // values if FIRST keeps it.
    State used;
    used.X = 1, used.T = 2, used.K = 3, used.A = 4, used.B = 5, used.C = 6, used.D = 7, used.E = 8,
    used.F = 9;
    used.ROOTN = 3;
    used.FLEFT = 1, used.FHI = 2, used.FRIGHT = 3, used.FLO = 4;
    used.XCOL = 3, used.YCOL = 4, used.SYMBOLTYPE = 2, used.JOINANS = true;
    used.COLOR1 = used.COLOR2 = used.COLOR5 = used.DCOLOR = used.COLORAXES = colors::green;
    used.COLORFONT = used.COLORTICK = used.PCOLOR = used.BCOLOR = colors::green;
    used.FIRSTNEWT = 1.5, used.OUTERROR = 1, used.STEP = 0.5;
    used.MINT = 1, used.MAXT = 2, used.MINX = -1, used.MAXX = 1, used.MINY = -2, used.MAXY = 2;
    used.DMINX = -3, used.DMAXX = 3;
    used.roundTicks = true;
    used.CHOICE = modes::parametric;
    used.SFUNC = used.XFUNC = used.YFUNC = used.SERIESFUNC = used.TITLE = "x";
    // Goes through pointers so that one loop sets the flags themselves and not copies of them.
    for (bool* flag : {&used.FUNCTIONCALLED, &used.AXESCHANGED, &used.FUNCERROR, &used.GRAPHSAVED,
                       &used.NEWTCALLED, &used.DRAWING, &used.GRAPHDRAWN, &used.NEWFUNC, &used.NEWCOLOR,
                       &used.SERIESCALLED, &used.STATSCALLED, &used.REGRESSING, &used.ANIM})
        *flag = true;
    used.PAR.fill(1);
    used.DRAWCOLOR.fill(colors::green);
    used.SUB = 4, used.AREACHOICE = areaMethods::simpson;
    for (FuncArray* history : {&used.FSTR, &used.XSTR, &used.YSTR})
        history->fill({"x", colors::green});
    used.FBTN = 3, used.DRAWSPEED = 10, used.REGYCOL = 4, used.REGXCOL = 3;
    used.VERTSTR = used.HORSTR = "label";
    used.DHEIGHT = used.DWIDTH = 1;
    used.LMAPX = used.LMAPY = 1;
    used.XVERT = 2;
    used.ILEFT = 1, used.IRIGHT = 2, used.IHI = 3, used.ILO = 4;
    used.FONTSIZE = used.TICKFONT = 8;
    used.KSTART = 2, used.KEND = 3;
    used.PATHNAME = "data.txt";

    // FIRST works on a copy, because used is still needed as the source of the values it keeps.
    State s = used;
    FIRST(s, 1440, 900);

    State expected;
    // The screen size comes from the arguments of FIRST, neither from the defaults nor from the
    // old state.
    expected.DWIDTH = 1440;
    expected.DHEIGHT = 900;
    // What FIRST keeps.
    expected.CHOICE = used.CHOICE;
    // Assigns only the Variables part of the state, which carries over the parameters in one go
    // and leaves the other members at their defaults. ROOTN is set back on the next line, so that
    // line has to stay below this one.
    static_cast<Variables&>(expected) = used;
    expected.ROOTN = 1; // NROOT's index is no parameter: it resets
    expected.FIRSTNEWT = used.FIRSTNEWT;
    expected.XVERT = used.XVERT;
    expected.SYMBOLTYPE = used.SYMBOLTYPE;
    expected.JOINANS = used.JOINANS;
    expected.DMINX = used.DMINX;
    expected.DMAXX = used.DMAXX;
    // These flags were true in used and stay so. The other flags raised there, such as DRAWING and
    // ANIM, must be back at their defaults.
    expected.FUNCTIONCALLED = expected.NEWTCALLED = expected.STATSCALLED = expected.REGRESSING = true;
    expected.AXESCHANGED = expected.FUNCERROR = true;
    expected.OUTERROR = used.OUTERROR;
    expected.FLEFT = used.FLEFT, expected.FHI = used.FHI, expected.FRIGHT = used.FRIGHT,
    expected.FLO = used.FLO;
    expected.ILEFT = used.ILEFT, expected.IRIGHT = used.IRIGHT, expected.IHI = used.IHI,
    expected.ILO = used.ILO;
    expected.COLOR1 = used.COLOR1, expected.COLOR2 = used.COLOR2, expected.COLOR5 = used.COLOR5;
    expected.DRAWCOLOR = used.DRAWCOLOR;
    expected.PATHNAME = used.PATHNAME;
    // Compares the states as wholes, so a member reset or kept against the list above fails the
    // test. The failure does not say which member it was.
    EXPECT_TRUE(s == expected);
}

TEST(First, GraphWindowIsNinetyByEightyPercentOfTheScreen) {
    State s;
    FIRST(s, 1440, 900);
    // For a screen of 1440 by 900: 1440 * 0.9 = 1296 and 900 * 0.8 = 720.
    EXPECT_EQ(graphWindowSize(s).width, 1296);
    EXPECT_EQ(graphWindowSize(s).height, 720);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Both halves lie between two integers, and the even one wins: 2.5 goes down to 2 and 3.5 up
    // to 4. Rounding halves away from zero would give 3 and -3 for the first and last.
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
}

TEST(RoundHalfEven, BeyondTheIntegerRangeGivesItsEnds) {
    // Converting a double beyond the range of int64 is undefined in C++, so such values have to be
    // caught before the conversion.
    constexpr auto most = std::numeric_limits<std::int64_t>::max(),
                   least = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(roundHalfEven(1e308), most);
    // This is 2^63, one more than the largest int64. That largest value has no exact double, so a
    // check against it converted to double would compare with 2^63 itself. The negative
    // counterpart, -2^63, is exactly the smallest int64 and fits.
    EXPECT_EQ(roundHalfEven(9223372036854775808.0), most);
    EXPECT_EQ(roundHalfEven(-9223372036854775808.0), least);
    EXPECT_EQ(roundHalfEven(-1e308), least);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), most);
    // NaN lies on neither side of the range, so it gets a value of its own, 0.
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace
} // namespace ximo
