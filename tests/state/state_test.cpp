// Mode start-up resets of the shared state.
#include "state/state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace ximo {
namespace {

TEST(Chosen, RectangularModeResetsDomainPolarKeepsIt) {
    State s;
    s.CHOICE = '1';
    CHOSEN(s, 1440, 900);
    s.DMINX = -2;
    s.DMAXX = 3;
    s.NEWTCALLED = true;
    s.CHOICE = '2';
    CHOSEN(s, 1440, 900);
    EXPECT_EQ(s.DMINX, -2);
    EXPECT_EQ(s.DMAXX, 3);
    EXPECT_TRUE(s.NEWTCALLED);
    s.CHOICE = '1';
    CHOSEN(s, 1440, 900);
    EXPECT_EQ(s.DMINX, -5);
    EXPECT_EQ(s.DMAXX, 5);
    EXPECT_FALSE(s.NEWTCALLED);
}

TEST(Chosen, ParametersSurviveButEditedCopiesReset) {
    State s;
    s.A = 2.5;
    s.PAR[0] = 2.5;
    s.CHOICE = '3';
    CHOSEN(s, 800, 600);
    EXPECT_EQ(s.A, 2.5);
    EXPECT_EQ(s.PAR[0], 0.0);
}

TEST(Chosen, EveryModeStartsFromTheDefaults) {
    for (char mode : {'1', '2', '3', '4', '5'}) {
        SCOPED_TRACE(mode);
        State s;
        s.MINT = 1;
        s.MAXT = 2;
        s.STEP = 0.5;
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
        EXPECT_EQ(s.FUNCTIONCALLED, mode == '4');
    }
}

TEST(First, GraphWindowIsNinetyByEightyPercentOfTheScreen) {
    State s;
    FIRST(s, 1440, 900);
    EXPECT_EQ(graphWindowSize(s).width, 1296);
    EXPECT_EQ(graphWindowSize(s).height, 720);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
}

TEST(RoundHalfEven, BeyondTheIntegerRangeGivesItsEnds) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max(),
                   least = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(roundHalfEven(1e308), most);
    EXPECT_EQ(roundHalfEven(9223372036854775808.0), most);
    EXPECT_EQ(roundHalfEven(-9223372036854775808.0), least);
    EXPECT_EQ(roundHalfEven(-1e308), least);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()), most);
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace
} // namespace ximo
