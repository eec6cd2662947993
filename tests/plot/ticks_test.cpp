// Axis numbers and tick marks.
#include "plot/ticks.h"

#include "support/plot_states.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace ximo
