// Axis numbers and tick marks.
#include "plot/ticks.h"

#include "support/plot_states.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ximo {
namespace {

using testing::RecordingCanvas;

using testing::rectangularState;

TEST(Numbers, DecimalsFollowTheRange) {
    struct Case {
        double lo, hi, v;
        const char* x;
        const char* y;
    } cases[] = {
        {-5, 5, -5, "-5.00", "-5.0"},      {-5, 5, 3, " 3.00", " 3.0"},      {0, 1, 0.2, "0.200", "0.20"},
        {0, 0.1, 0.05, "0.0500", "0.050"}, {0, 1000, 200, "200.0", "200.0"}, {0, 10.5, 2.1, "  2.1", "  2.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        State s;
        s.MINX = s.MINY = c.lo;
        s.MAXX = s.MAXY = c.hi;
        std::string x, y;
        NUMX(s, c.v, x);
        NUMY(s, c.v, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(Numbers, NaNRangeKeepsThePreviousText) {
    State s;
    s.MINX = std::nan("");
    std::string text = "keep";
    NUMX(s, 1, text);
    EXPECT_EQ(text, "keep");
    s.MAXX = s.MINX = 2; // degenerate: four decimals
    NUMX(s, 2, text);
    EXPECT_EQ(text, "2.0000");
}

TEST(Tick, MarksAcrossTheAxesIncludingBounds) {
    State s = rectangularState();
    RecordingCanvas image1(595, 380), window;
    TICK(s, {&window, &image1});
    auto segs = image1.segments();
    ASSERT_EQ(segs.size(), 22u);
    EXPECT_EQ(segs[0].points, (std::vector<Point>{{-1, 187}, {-1, 193}}));
    EXPECT_EQ(segs[11].points, (std::vector<Point>{{295, 381}, {301, 381}}));
    EXPECT_EQ(segs[0].pen, s.COLORTICK);
    EXPECT_EQ(image1.penColor(), s.DCOLOR);

    s.MINX = s.MINY = 0, s.MAXX = s.MAXY = 10; // 0 is a bound: marks along the edges
    RecordingCanvas edge(595, 380);
    TICK(s, {&window, &edge});
    EXPECT_EQ(edge.segments().size(), 22u);
    s.MINX = s.MINY = 1; // 0 outside: no marks
    RecordingCanvas none(595, 380);
    TICK(s, {&window, &none});
    EXPECT_TRUE(none.segments().empty());
}

TEST(Ptick, MarksAndNumbersAroundTheFrame) {
    const State s = rectangularState();
    RecordingCanvas window;
    PTICK(s, window);
    EXPECT_EQ(window.segments().size(), 33u);
    std::vector<std::string> numbers;
    for (const auto& t : window.texts())
        if (t != std::string(13, ' ')) numbers.push_back(t);
    const std::vector<std::string> expected{"-5.00", "-3.00", "-1.00", " 1.00", " 3.00", " 5.00",
                                            "-5.0",  "-3.0",  "-1.0",  " 1.0",  " 3.0",  " 5.0"};
    EXPECT_EQ(numbers, expected);
    // First x number: centred under the mark at 119, top fy + 7 = 448; TICKFONT 13 is 7 px a character.
    const auto texts = window.opsOf(RecordingCanvas::Kind::TextOut);
    EXPECT_EQ(texts[1].points[0], (Point{119 - 35 / 2, 448}));
    EXPECT_EQ(texts[1].fontSize, s.TICKFONT);
    EXPECT_EQ(window.fontSize(), s.TICKFONT);
    EXPECT_EQ(window.penColor(), s.DCOLOR);
}

// A window with no height puts every y at the far clamp of SSHAPE (2147483647): the marks and
// numbers beside it stay at that clamp instead of wrapping round to negative pixels.
TEST(Ptick, AWindowWithoutHeightKeepsItsMarksAtTheClamp) {
    State s = rectangularState();
    s.MINY = s.MAXY = 1;
    RecordingCanvas window;
    PTICK(s, window);
    ASSERT_FALSE(window.ops.empty());
    for (const auto& op : window.ops)
        for (const Point& p : op.points) {
            EXPECT_GE(p.x, -100) << "x wrapped round";
            EXPECT_GE(p.y, -100) << "y wrapped round";
        }
}

TEST(Lmaptick, ShiftsEverythingOntoTheCopiedPlot) {
    State s = rectangularState();
    // Frames at other places in the window shift by other amounts: the marks follow the plot.
    for (const auto& [left, top] : {std::pair{119, 59}, std::pair{71, 64}, std::pair{200, 10}}) {
        SCOPED_TRACE(left);
        const int width = s.FRIGHT - s.FLEFT, height = s.FLO - s.FHI;
        s.FLEFT = left, s.FHI = top, s.FRIGHT = left + width, s.FLO = top + height;
        RecordingCanvas window, lmap(width - 2 + s.LMAPX, height - 2 + s.LMAPY);
        PTICK(s, window);
        LMAPTICK(s, lmap);
        const int dx = s.LMAPX - 20 - (left + 1), dy = 35 - (top + 1);
        const auto a = window.opsOf(RecordingCanvas::Kind::TextOut),
                   b = lmap.opsOf(RecordingCanvas::Kind::TextOut);
        ASSERT_EQ(a.size(), b.size());
        // Blank and number for x at MINX, .., MAXX, then for y: the number at MAXX is the twelfth.
        const std::size_t lastX = 11;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (i != lastX) {
                EXPECT_EQ(b[i].points[0], (Point{a[i].points[0].x + dx, a[i].points[0].y + dy}));
            }
        // The right-most number moves left just enough to keep off the picture's edge.
        SCOPED_TRACE("'" + b[lastX].text + "' at " + std::to_string(b[lastX].points[0].x) + ", window " +
                     std::to_string(a[lastX].points[0].x) + "'" + a[lastX].text + "'");
        EXPECT_EQ(b[lastX].points[0].y, a[lastX].points[0].y + dy);
        EXPECT_LE(b[lastX].points[0].x, a[lastX].points[0].x + dx);
        EXPECT_EQ(b[lastX].points[0].x + lmap.textWidth(b[lastX].text), lmap.width() - 4);
        // The first mark below the frame starts at the copied plot's bottom-left corner,
        // the pixel SHAPE gives (MINX, MINY) there.
        const auto marks = lmap.opsOf(RecordingCanvas::Kind::LineTo);
        ASSERT_FALSE(marks.empty());
        const Point corner = SHAPE(s, s.MINX, s.MINY);
        EXPECT_EQ(marks[0].points[0], (Point{s.LMAPX - 20 + corner.x, 35 + corner.y}));
    }
}

// Grid lines under the plot: at the numbered ticks, at every tick, or none; the numbered ones
// darker when both show; at round places after a zoom.
TEST(Grid, LinesAtTheTicksInLightColours) {
    struct Case {
        bool major, minor, round;
        std::size_t light, dark;
    } cases[] = {
        {false, false, false, 0, 0}, {true, false, false, 12, 0}, {false, true, false, 10, 12},
        {true, true, false, 10, 12}, {true, false, true, 11, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + std::to_string(c.minor) + std::to_string(c.round));
        State s = rectangularState();
        s.MINX = -1.1, s.MAXX = 1.97, s.MINY = -3.04, s.MAXY = 6.4;
        if (!c.round) s.MINX = s.MINY = -5, s.MAXX = s.MAXY = 5;
        s.roundTicks = c.round;
        s.view.majorGrid = c.major;
        s.view.minorGrid = c.minor;
        RecordingCanvas image1(595, 380);
        drawGrid(s, image1);
        std::size_t light = 0, dark = 0;
        for (const auto& seg : image1.segments()) {
            EXPECT_EQ(seg.penWidth, 1);
            light += seg.pen == gridColor;
            dark += seg.pen == majorGridColor;
            // Each line crosses the whole plot.
            const bool vertical = seg.points[0].x == seg.points[1].x;
            EXPECT_TRUE(vertical || seg.points[0].y == seg.points[1].y);
            EXPECT_EQ(vertical ? seg.points[1].y - seg.points[0].y : seg.points[1].x - seg.points[0].x,
                      vertical ? SHAPE(s, 0, s.MINY).y - SHAPE(s, 0, s.MAXY).y
                               : SHAPE(s, s.MAXX, 0).x - SHAPE(s, s.MINX, 0).x);
        }
        EXPECT_EQ(light, c.light);
        EXPECT_EQ(dark, c.dark);
    }
}

TEST(RoundSteps, OneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double low, high, number, mark;
    } cases[] = {
        {-5, 5, 2, 1},       {0, 1, 0.2, 0.1},         {0, 0.7, 0.1, 0.05}, {-1e-10, 1e-10, 5e-11, 1e-11},
        {0, 1e10, 2e9, 1e9}, {1e15, 1e15 + 7, 1, 0.5}, {-3.5, 31.5, 5, 1},  {0, 7e-300, 1e-300, 5e-301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        const RoundSteps r = roundSteps(c.low, c.high, roundNumberIntervals);
        EXPECT_DOUBLE_EQ(r.numberStep, c.number);
        EXPECT_DOUBLE_EQ(r.markStep, c.mark);
    }
    // No axis: an empty, reversed or infinite range.
    for (auto [low, high] :
         {std::pair{1.0, 1.0}, std::pair{2.0, 1.0}, std::pair{0.0, HUGE_VAL}, std::pair{std::nan(""), 1.0}})
        EXPECT_EQ(roundSteps(low, high, roundNumberIntervals).numberStep, 0);
}

TEST(RoundSteps, TheLeastRoundStepAtLeastAValue) {
    const std::pair<double, double> cases[] = {{1, 1},     {1.0000001, 2}, {2, 2},        {2.1, 5},
                                               {5.01, 10}, {0.03, 0.05},   {7e-12, 1e-11}};
    for (auto [least, step] : cases)
        EXPECT_DOUBLE_EQ(roundStepAtLeast(least), step) << least;
    EXPECT_EQ(roundStepAtLeast(0), 0);
    EXPECT_EQ(roundStepAtLeast(-1), 0);
}

TEST(RoundNumbers, ZeroPlainAndScientificWhenFixedIsTooLong) {
    struct Case {
        double v, step, low, high;
        const char* text;
    } cases[] = {
        {0, 0.2, -1, 1, "0"},
        {-0.0, 0.2, -1, 1, "0"},
        {-0.6000000000000001, 0.2, -1, 1, "-0.6"},
        {3, 1, -5, 5, "3"},
        {-250, 50, -300, 0, "-250"},
        {0.05, 0.05, 0, 0.3, "0.05"},
        {2.5e-11, 5e-12, -1e-10, 1e-10, "2.5e-11"},
        {1.2e10, 2e8, 0, 1.3e10, "1.2e10"},
        {-1.2e10, 2e8, -1.3e10, 0, "-1.2e10"},
        {1.2e7, 2e6, 0, 2e7, "1.2e7"},
        {1000000, 200000, 0, 2e6, "1000000"},
        // Numbers a step apart around 0.6812 differ in their eleventh digit.
        {0.68120000002, 2e-11, 0.6812, 0.6812 + 1e-10, "6.8120000002e-1"},
        {0.68120000004, 2e-11, 0.6812, 0.6812 + 1e-10, "6.8120000004e-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundTickText(c.v, c.step, c.low, c.high), c.text) << c.v;
}

// Round numbers after a zoom: each a whole multiple of a round step, zero written "0", no two
// alike, and laid out so that none overlaps another or runs off the window or under the readout.
TEST(RoundNumbers, NeverOverlapNorCutForTinyAndHugeWindowsAtThreeSizes) {
    struct Window {
        double minx, maxx, miny, maxy;
    } windows[] = {
        {-5, 5, -5, 5},
        {-1.1, 1.97, -3.04, 6.4},
        {-1e-10, 1e-10, -1e-10, 1e-10},
        {0.6812, 0.6812 + 1e-10, -2e-12, 3e-12},
        {-5e9, 5e9, -1e10, 1e10},
        {1e15, 1e15 + 9, -6000, 6000},
        {-0.3, 0.3, -5944.9, 5944.9},
        {-1e300, 1e300, 1e-300, 9e-300},
        // Numbers that need many digits: the y numbers take a smaller font rather than be cut.
        {-1, 1, 1e15, 1e15 + 9},
        {-1, 1, 0.6812, 0.6812 + 5e-12},
    };
    const std::pair<int, int> sizes[] = {{800, 500}, {1280, 720}, {1920, 1080}};
    for (auto [width, height] : sizes)
        for (const Window& w : windows) {
            SCOPED_TRACE(std::to_string(width) + " wide, x " + std::to_string(w.minx) + ".." +
                         std::to_string(w.maxx) + ", y " + std::to_string(w.miny) + ".." +
                         std::to_string(w.maxy));
            State s;
            SECOND(s, width, height);
            s.MINX = w.minx, s.MAXX = w.maxx, s.MINY = w.miny, s.MAXY = w.maxy;
            s.roundTicks = true;
            RecordingCanvas window(width, height);
            PTICK(s, window);
            const auto texts = window.opsOf(RecordingCanvas::Kind::TextOut);
            struct Box {
                Rect r;
                std::string text;
            };
            std::vector<Box> xs, ys;
            for (const auto& t : texts) {
                const Rect r{t.points[0].x, t.points[0].y, t.points[0].x + window.textWidth(t.text),
                             t.points[0].y + window.textHeight(t.text)};
                (r.top > s.FLO ? xs : ys).push_back({r, t.text});
            }
            ASSERT_GE(xs.size(), 2u);
            ASSERT_GE(ys.size(), 2u);
            for (const auto* axis : {&xs, &ys})
                for (std::size_t i = 0; i < axis->size(); ++i) {
                    const Box& a = (*axis)[i];
                    EXPECT_GE(a.r.left, 0) << a.text;
                    EXPECT_LE(a.r.right, s.FRIGHT + 20) << a.text;
                    // Zero reads "0", never "-0" or "0.0".
                    EXPECT_TRUE(a.text == "0" || a.text.find_first_of("123456789") != std::string::npos)
                        << a.text;
                    for (std::size_t j = i + 1; j < axis->size(); ++j) {
                        const Box& b = (*axis)[j];
                        EXPECT_NE(a.text, b.text);
                        const bool apart = axis == &xs ? a.r.right <= b.r.left || b.r.right <= a.r.left
                                                       : a.r.bottom <= b.r.top || b.r.bottom <= a.r.top;
                        EXPECT_TRUE(apart) << a.text << " and " << b.text;
                    }
                }
        }
}

// A window whose left edge is a round value has a number there, however far from zero it lies,
// and no number stands beyond the right edge.
TEST(RoundTicks, NumbersFromEdgeToEdge) {
    const std::pair<double, double> windows[] = {
        {-6, 12}, {0.6812, 1e-10}, {-3e-9, 1e-17}, {1e15, 9.6}, {1e12, 0.07}};
    for (auto [low, width] : windows) {
        SCOPED_TRACE(std::to_string(low) + " + " + std::to_string(width));
        State s = rectangularState();
        s.MINX = low;
        s.MAXX = low + width;
        s.roundTicks = true;
        RecordingCanvas window;
        PTICK(s, window);
        std::vector<int> centres;
        for (const auto& t : window.opsOf(RecordingCanvas::Kind::TextOut))
            if (t.points[0].y > s.FLO) centres.push_back(t.points[0].x + window.textWidth(t.text) / 2);
        ASSERT_FALSE(centres.empty());
        EXPECT_EQ(centres.front(), s.FLEFT);
        // The marks under the frame end at its right edge (the last number may move left, off
        // the readout, so the marks tell).
        for (const auto& seg : window.segments())
            if (seg.points[0].y == s.FLO && seg.points[1].y == s.FLO + 4) {
                EXPECT_LE(seg.points[0].x, s.FRIGHT + 1);
            }
    }
}

TEST(RoundTicks, ZeroIsLabelledAndATypedWindowKeepsItsTenths) {
    State s = rectangularState();
    s.MINX = -1.1, s.MAXX = 1.97, s.MINY = -3.04, s.MAXY = 6.4;
    auto numbers = [&] {
        RecordingCanvas window;
        PTICK(s, window);
        std::vector<std::string> all;
        for (const auto& t : window.texts())
            if (t != std::string(13, ' ')) all.push_back(t);
        return all;
    };
    const std::vector<std::string> tenths = numbers();
    EXPECT_EQ(tenths.front(), "-1.10");
    s.roundTicks = true;
    const std::vector<std::string> round = numbers();
    EXPECT_EQ(round,
              (std::vector<std::string>{"-1.0", "-0.5", "0", "0.5", "1.0", "1.5", "-2", "0", "2", "4", "6"}));
    // The marks inside the plot move with the numbers: across the x axis at every tenth
    // (numbers every 0.5), across the y axis at every unit (numbers every 2).
    RecordingCanvas image1(595, 380), window;
    TICK(s, {&window, &image1});
    std::vector<int> across, up;
    for (const auto& seg : image1.segments())
        (seg.points[0].x == seg.points[1].x ? across : up)
            .push_back(seg.points[0].x == seg.points[1].x ? seg.points[0].x : seg.points[0].y);
    EXPECT_EQ(across.size(), 31u);
    EXPECT_EQ(up.size(), 10u);
    for (double x : {-1.0, 0.5, 1.9})
        EXPECT_NE(std::find(across.begin(), across.end(), SHAPE(s, x, 0).x), across.end()) << x;
    for (double y : {-3.0, 0.0, 6.0})
        EXPECT_NE(std::find(up.begin(), up.end(), SHAPE(s, 0, y).y), up.end()) << y;
}

} // namespace
} // namespace ximo
