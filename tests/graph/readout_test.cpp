// The pointer readout, the speed scale and the calculator search.
#include "graph/readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace ximo;

// The angle is counted from the positive x axis through a full turn, so points below the axis get
// more than pi: (1, -1) is at 2 pi - pi / 4 = 5.4978. The origin has no direction of its own and
// reads 3 pi / 2, 4.7124.
TEST(Readout, PolarAngleTable) {
    struct Case {
        double x, y;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, " r=0.0000 , theta=4.7124"},  {2, 0, " r=2.0000 , theta=0.0000"},
        {-2, 0, " r=2.0000 , theta=3.1416"}, {0, 3, " r=3.0000 , theta=1.5708"},
        {0, -3, " r=3.0000 , theta=4.7124"}, {-1, -1, " r=1.4142 , theta=3.9270"},
        {1, -1, " r=1.4142 , theta=5.4978"}, {1, 1, " r=1.4142 , theta=0.7854"},
        {-1, 1, " r=1.4142 , theta=2.3562"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pointerReadout('2', c.x, c.y), c.text);
        const double theta = polarAngle(c.x, c.y);
        // The range includes 0 and excludes 2 pi, so a point on the positive x axis has one
        // reading only, 0.
        EXPECT_GE(theta, 0.0);
        EXPECT_LT(theta, 2 * M_PI);
    }
}

TEST(Readout, RectangularModesShowXAndY) {
    // Of the modes '1' to '5', only '2' reads as r and theta. The four decimals are rounded, not
    // cut: -1.23456 becomes -1.2346.
    for (char mode : std::string("1345")) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(pointerReadout(mode, -1.23456, 2.5), " x=-1.2346 , y=2.5000");
    }
}

// With 0 digits the number has four fixed decimals, so 1e-7 shows as 0.0000. A positive count
// means significant digits: trailing zeros go, as in -0.5, and very small or large values switch
// to an exponent, as 123456789 does with 8 digits.
TEST(Readout, MoreDigitsOnDemand) {
    struct Case {
        double v;
        int digits;
        const char* text;
    } cases[] = {
        {1.2345678901234567, 0, "1.2346"},
        {1.2345678901234567, 8, "1.2345679"},
        {1.2345678901234567, 15, "1.23456789012346"},
        {-0.5, 0, "-0.5000"},
        {-0.5, 8, "-0.5"},
        {1e-7, 8, "1e-07"},
        {1e-7, 0, "0.0000"},
        {123456789.0, 8, "1.2345679e+08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readoutNumber(c.v, c.digits), c.text) << c.v << " with " << c.digits;
    // The digit count must reach both numbers of the readout, in the polar form too.
    EXPECT_EQ(pointerReadout('1', -1.23456, 2.5, 8), " x=-1.23456 , y=2.5");
    EXPECT_EQ(pointerReadout('2', 0, 0, 15), " r=0 , theta=4.71238898038469");
}

// The steps are uneven, so every position is listed. Positions outside 0 to 3 take the value of
// the nearer end: -1 gives 80 as 0 does, 9 gives 0 as 3 does.
TEST(Readout, SpeedScale) {
    const std::pair<int, int> cases[] = {{0, 80}, {1, 40}, {2, 5}, {3, 0}, {-1, 80}, {9, 0}};
    for (auto [position, speed] : cases)
        EXPECT_EQ(drawSpeedForPosition(position), speed) << position;
}

TEST(Readout, FindsTheFirstExecutableCandidateOnThePath) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ximo_readout_test";
    // The directory name is fixed, so files left by an interrupted run have to go before the new
    // ones are made.
    fs::remove_all(dir);
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    // The temporary stream closes at the end of its statement, so the content is written before
    // the permissions change. Setting them outright keeps the result independent of the defaults
    // for new files.
    auto make = [](const fs::path& p, bool exec) {
        std::ofstream(p) << "#!/bin/sh\n";
        fs::permissions(p, exec ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    };
    make(dir / "a" / "kcalc", false); // not executable: skipped
    make(dir / "b" / "kcalc", true);
    make(dir / "b" / "xcalc", true);
    // The doubled colon puts an empty element between the two directories; the search has to carry
    // on past it to reach b.
    const std::string path = (dir / "a").string() + "::" + (dir / "b").string();
    // The first name is nowhere on the path, and the second is passed over in a and found in b.
    // xcalc is in b as well, so the order of the names decides.
    EXPECT_EQ(findProgram({"gnome-calculator", "kcalc", "xcalc"}, path), (dir / "b" / "kcalc").string());
    EXPECT_EQ(findProgram({"gnome-calculator"}, path), std::nullopt);
    EXPECT_EQ(findProgram({"kcalc"}, ""), std::nullopt);
    // The checks above are EXPECTs, which do not leave the test when they fail, so this cleanup is
    // still reached.
    fs::remove_all(dir);
}

// The mode picks the title and the formula fields: SFUNC for '1' and '2', XFUNC and YFUNC for '3'.
// Mode '6' has no title of its own and becomes a plain "Plot" without a formula. A readout of
// blanks adds no pointer sentence, and the leading space of a real one is dropped.
TEST(Readout, PlotDescriptionNamesModeFormulaWindowAndPointer) {
    struct Case {
        char mode;
        const char* readout;
        const char* expected;
    } cases[] = {
        {'1', "", "Rectangular coordinates. Y= x^2. x from -5 to 5, y from -2.5 to 10."},
        {'2', " r=1.4142 , theta=0.7854",
         "Polar coordinates. R= x^2. x from -5 to 5, y from -2.5 to 10. Pointer at r=1.4142 , theta=0.7854."},
        {'3', "   ", "Parametric equations. X= cos(t) ;    Y= sin(t). x from -5 to 5, y from -2.5 to 10."},
        {'6', "", "Plot. x from -5 to 5, y from -2.5 to 10."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        State s;
        s.CHOICE = c.mode;
        s.SFUNC = "x^2";
        s.XFUNC = "cos(t)";
        s.YFUNC = "sin(t)";
        // Only the y limits are set here; the -5 to 5 expected for x comes from the defaults of
        // State.
        s.MINY = -2.5;
        s.MAXY = 10;
        EXPECT_EQ(plotDescription(s, c.readout), c.expected);
    }
}

TEST(Readout, NoCalculatorNamesTheProgramsAndThePackagesThatInstallThem) {
    const std::string text = noCalculatorMessage();
    // Only the presence of each name is checked, so the sentence around them can be reworded
    // freely.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "xcalc", "x11-apps", "apt install"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST(Readout, CompanionOpensBesideTheAnchorOnTheScreen) {
    const Rect screen{0, 0, 1000, 700};
    struct Case {
        const char* label;
        Rect anchor;
        int width, height;
        Point expected;
    };
    // The gap to the anchor is 8. Right is tried first: 792 + 8 + 200 = 1000 still fits. Then
    // comes below, at 326 + 8 = 334, and then left, at 700 - 8 - 200 = 492. If none has room, the
    // place on the right is pushed back onto the screen, and a window larger than the screen ends
    // at its top left corner.
    const Case cases[] = {
        {"right of it", {500, 100, 790, 326}, 200, 180, {798, 100}},
        {"exactly up to the right edge", {500, 100, 792, 326}, 200, 180, {800, 100}},
        {"below it when the right is full", {700, 100, 990, 326}, 200, 180, {700, 334}},
        {"below it, kept on the screen", {900, 100, 990, 326}, 200, 180, {800, 334}},
        {"left of it when neither right nor below has room", {700, 100, 990, 600}, 200, 180, {492, 100}},
        {"raised to stay on the screen", {500, 600, 790, 690}, 200, 180, {798, 520}},
        {"pushed back when nothing fits", {0, 0, 1000, 650}, 200, 180, {800, 0}},
        {"larger than the screen", {500, 100, 790, 326}, 1200, 900, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(besideOnScreen(c.anchor, c.width, c.height, screen), c.expected);
    }
}

TEST(Readout, CompanionWithoutRoomBesideCoversNoControl) {
    // A graph window filling a 1280x720 screen, its controls right of the plot and the
    // parameter captions below it.
    const Rect screen{0, 0, 1280, 720};
    const Rect window{64, 30, 1216, 690};
    const std::vector<Rect> controls{{64, 30, 1216, 55},    // menu bar
                                     {900, 300, 1100, 460}, // Draw Speed panel and Draw buttons
                                     {100, 640, 700, 680}}; // parameter captions
    struct Case {
        const char* label;
        Rect anchor;
        int width, height;
        Point expected;
    };
    // In the second case right, below and left of the window all lack room. A 380 by 260 window at
    // (520, 56) ends at x 900, where the Draw Speed panel begins, and lies between the menu bar
    // and the captions. In the last case the place on the right, (1224, 30), is pushed back to (0,
    // 20).
    const Case cases[] = {
        {"room beside it: as before", {0, 0, 600, 400}, 300, 200, {608, 0}},
        {"no room: the nearest place that covers no control", window, 380, 260, {520, 56}},
        {"too large to miss every control: beside as before", window, 1280, 700, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Point at = companionOnScreen(c.anchor, c.width, c.height, screen, controls);
        EXPECT_EQ(at, c.expected);
        // The overlap check applies only to the case that promises to cover nothing, and it is
        // chosen by its label: keep "no room" in that text when rewording it.
        if (std::string(c.label).find("no room") == std::string::npos) continue;
        // Edges that merely touch do not count as covering: the companion's right edge, 520 + 380,
        // equals the panel's left edge of 900.
        for (const Rect& r : controls)
            EXPECT_FALSE(at.x < r.right && r.left < at.x + c.width && at.y < r.bottom &&
                         r.top < at.y + c.height);
    }
}
