// Vertical lines and rays through the entry dialog.
#include "plot/rays.h"

#include "support/recording_canvas.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using testing::ScriptedPrompts;

// Members are built in declaration order, so the state exists before the evaluator that is made
// from it. The surfaces hold the addresses of this fixture's own canvases and are valid only as
// long as it is.
struct Rays : ::testing::Test {
    void SetUp() override {
        s.CHOICE = '2';
        // Must follow the mode, which decides the frame: mode '2' gives the square one that
        // matches the 380 by 380 canvases.
        SECOND(s, 995, 587);
    }
    State s;
    Evaluator ev{s};
    RecordingCanvas image1{380, 380}, picmap{380, 380};
    ScriptedPrompts prompts;
    PlotSurfaces surfaces{nullptr, &image1, nullptr, &picmap, nullptr};
};

TEST_F(Rays, VerticalLinesReuseTheLastX) {
    // "p" reads as pi, the empty answer repeats that x, and Cancel draws nothing although a
    // readable "1" was typed.
    prompts.lines = {{DialogResult::Ok, "p"}, {DialogResult::Ok, ""}, {DialogResult::Cancel, "1"}};
    EXPECT_TRUE(DRAWVERT(s, ev, prompts, surfaces));
    EXPECT_TRUE(DRAWVERT(s, ev, prompts, surfaces));
    EXPECT_FALSE(DRAWVERT(s, ev, prompts, surfaces));
    const auto lines = image1.segments();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points,
              (std::vector<Point>{SHAPE(s, 3.141592653589793, -5), SHAPE(s, 3.141592653589793, 5)}));
    EXPECT_EQ(lines[1].points, lines[0].points);
    EXPECT_EQ(picmap.segments().size(), 2u);
    EXPECT_EQ(prompts.lineEntries[0].caption, "Vertical Line");
    EXPECT_EQ(prompts.lineEntries[0].prompt, "Draw a Vertical Line at");
    EXPECT_EQ(prompts.lineEntries[0].prefix, "X=");
}

// Both rays are 5 * sqrt(2) = 7.071 long. At pi/4 that ends exactly on the corner (5, 5); at pi it
// ends at x = -7.071, short of the left edge at -10.
TEST_F(Rays, RaysRunToTheCornerOrStopShort) {
    prompts.lines = {{DialogResult::Ok, "p/4"}, {DialogResult::Ok, "p"}};
    EXPECT_TRUE(DRAWRAY(s, ev, prompts, surfaces));
    s.MINX = -10;
    EXPECT_TRUE(DRAWRAY(s, ev, prompts, surfaces));
    const auto rays = image1.segments();
    ASSERT_EQ(rays.size(), 2u);
    // The first ray was drawn before MINX changed, so its expected pixels need the earlier window.
    State square = s;
    square.MINX = -5;
    EXPECT_EQ(rays[0].points[0], SHAPE(square, 0, 0));
    EXPECT_EQ(rays[1].points[0], SHAPE(s, 0, 0));
    EXPECT_EQ(rays[0].points[1], SHAPE(square, 5, 5)); // the top-right corner
    EXPECT_EQ(rays[1].points[1], SHAPE(s, -7.0710678118654755, 0));
    // In the wider window the end falls at 119 + 2.929 * 382 / 15 = 193.6, rounded to 194, which
    // is column 74 of the image.
    EXPECT_GT(rays[1].points[1].x, 0); // short of the left edge
    EXPECT_EQ(prompts.lineEntries[0].caption, "Ray Line");
    EXPECT_EQ(prompts.lineEntries[0].prefix, "Theta =");
    EXPECT_EQ(picmap.segments().size(), 2u);
}

// Four ways to get no angle: empty text, a formula that cannot be read, one that reads but has no
// value, and Cancel.
TEST_F(Rays, UnreadableOrEmptyAngleDrawsNothing) {
    prompts.lines = {{DialogResult::Ok, ""},
                     {DialogResult::Ok, "sin("},
                     {DialogResult::Ok, "ln(-1)"},
                     {DialogResult::Cancel, "1"}};
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(DRAWRAY(s, ev, prompts, surfaces));
    // Checks the whole list of operations, not just the segments, so a drawing of another kind
    // would fail too.
    EXPECT_TRUE(image1.ops.empty());
    EXPECT_TRUE(picmap.ops.empty());
}

} // namespace
} // namespace ximo
