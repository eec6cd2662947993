// Frame layout, mapping with its clamp, frame outline and axes.
#include "plot/plot_surface.h"

#include "support/plot_states.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ximo {
namespace {

using testing::RecordingCanvas;

using testing::rectangularState;

// SECOND both writes the frame edges into the state and returns the layout, so the two are checked
// against each other. Modes '2' and '3' get a square frame: 501 - 119 and 441 - 59 are both 382.
// The others use the wider frame ending at 716.
TEST(Second, FrameAndSurfacesPerMode) {
    struct Case {
        char choice;
        std::int32_t right;
        bool laidOut;
    } cases[] = {{'1', 716, true}, {'4', 716, true}, {'5', 716, true}, {'2', 501, false}, {'3', 501, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        State s;
        s.CHOICE = c.choice;
        const PlotLayout layout = SECOND(s, 995, 587);
        EXPECT_EQ(s.FLEFT, 119);
        EXPECT_EQ(s.FHI, 59);
        EXPECT_EQ(s.FLO, 441);
        EXPECT_EQ(s.FRIGHT, c.right);
        EXPECT_EQ(layout.imagesLaidOut, c.laidOut);
        EXPECT_EQ(layout.image1.left, 120);
        EXPECT_EQ(layout.image1.top, 60);
        EXPECT_EQ(layout.image1.height(), 380);
        // The image lies inside the frame line, one pixel in on each side: 716 - 119 - 2 = 595,
        // and 380 for the square frame, equal to its height.
        EXPECT_EQ(layout.image1.width(), c.right - 119 - 2);
        EXPECT_EQ(layout.image2, (Rect{19, 79, 59, 79 + 372}));
        EXPECT_EQ(s.ILEFT, 95) << "the full graph's caption has its place in every mode";
    }
    State s = rectangularState();
    const PlotLayout layout = SECOND(s, 995, 587);
    EXPECT_EQ(layout.image1.width(), 595);
    EXPECT_EQ(layout.PRECT, (Rect{0, 0, 595, 380}));
    // The map is the plot image plus fixed margins, 130 across and 160 down, which gives the 725
    // by 540 used for its edges below.
    EXPECT_EQ(layout.lmapWidth, 595 + 130);
    EXPECT_EQ(layout.lmapHeight, 380 + 160);
    EXPECT_EQ(s.ILEFT, 95);
    EXPECT_EQ(s.IHI, 50);
    EXPECT_EQ(s.IRIGHT, 725 - 10);
    EXPECT_EQ(s.ILO, 540 - 80);
}

// The surfaces are passed in the order window, image1, image2, picmap, lmap. The window and picmap
// are null here, and the other three are still painted.
TEST(Second, PaintsFreshSurfaces) {
    State s = rectangularState();
    // An unusual background colour, so that the pixel read back inside image1 can only come from
    // the fill.
    s.BCOLOR = 0x123456;
    const PlotLayout layout = SECOND(s, 995, 587);
    RecordingCanvas image1(595, 380), image2(40, 372), lmap(725, 540);
    paintLaidOutSurfaces(s, layout, {nullptr, &image1, &image2, nullptr, &lmap});
    ASSERT_EQ(image1.opsOf(RecordingCanvas::Kind::Rectangle).size(), 1u);
    EXPECT_EQ(image1.pixel(100, 100), 0x123456u);
    // The corner differs from the fill because the single rectangle also draws its outline.
    EXPECT_EQ(image1.pixel(0, 0), colors::black);
    const auto captions = lmap.opsOf(RecordingCanvas::Kind::TextOut);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].text, "Vertical Axis");
    EXPECT_EQ(captions[0].fontOrientation, 900);
    // Halfway down the map's height, 540 / 2 = 270, for the caption turned by 900 tenths of a
    // degree, that is, upright.
    EXPECT_EQ(captions[0].points[0], (Point{50, 270}));
    EXPECT_EQ(captions[1].text, "Hor Axis");
    EXPECT_EQ(captions[1].fontOrientation, 0);
    EXPECT_EQ(captions[1].points[0], (Point{362, 490})); // 362.5 rounds to the even 362
    EXPECT_EQ(image2.pixel(20, 20), s.PCOLOR);
    EXPECT_EQ(image2.penColor(), s.DCOLOR);
}

// SSHAPE gives window pixels and SHAPE gives pixels of image1, whose origin is one pixel inside
// the frame: 418 - (119 + 1) = 298 and 250 - (59 + 1) = 190. World corners land on the frame line,
// hence just outside the image at -1, 596 and 381.
TEST(Shape, MapsTheWorldWindowOntoTheFrame) {
    const State s = rectangularState();
    EXPECT_EQ(SSHAPE(s, 0, 0), (Point{418, 250})); // 417.5 goes to the even neighbour
    EXPECT_EQ(SHAPE(s, 0, 0), (Point{298, 190}));
    EXPECT_EQ(SHAPE(s, -5, 5), (Point{-1, -1}));
    EXPECT_EQ(SHAPE(s, 5, -5), (Point{596, 381}));
}

// Clamping happens in window pixels, between 1 and the largest 32-bit integer, before the shift to
// the image. The near end is therefore 1 - (59 + 1) = -59, which is -FHI. NaN goes to the far end.
TEST(Shape, ClampsFarAndUndefinedPoints) {
    const State s = rectangularState();
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(SHAPE(s, 0, 1e300).y, -s.FHI);
    EXPECT_EQ(SHAPE(s, 0, -1e300).y, top - s.FHI - 1);
    EXPECT_EQ(SHAPE(s, -1e300, 0).x, -s.FLEFT);
    EXPECT_EQ(SHAPE(s, std::nan(""), 0).x, top - s.FLEFT - 1);
    EXPECT_EQ(SHAPE(s, 0, INFINITY).y, -s.FHI);
    State flat = s;
    // Dividing by the zero width gives an infinity whose sign follows the side of MINX = -5: 1
    // lies right of it and goes to the far edge, -6 lies left and goes to the near edge.
    flat.MAXX = flat.MINX; // degenerate window: lands at an edge, nothing fails
    EXPECT_EQ(SHAPE(flat, 1, 0).x, top - s.FLEFT - 1);
    EXPECT_EQ(SHAPE(flat, -6, 0).x, -s.FLEFT);
}

// The exact point keeps the fraction that the pixel loses: x = 0.1 gives 119 + 597 * 0.51 =
// 423.47, pixel 423. Their far limits differ too: exact coordinates stop at 1048576, pixels only
// at the integer maximum. The last case works back from a y that lands one below the exact limit,
// where both still agree.
TEST(Shape, ExactPointIsWhatThePixelRounds) {
    const State s = testing::rectangularState();
    constexpr double far = 1048576.0; // where exact points stop, in window pixels
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    const struct Case {
        const char* what;
        double x, y;
        PointF exact; // in window pixels
        Point pixel;  // SSHAPE
    } cases[] = {
        {"origin, half a pixel", 0, 0, {417.5, 250}, {418, 250}},
        {"corner", -5, 5, {119, 59}, {119, 59}},
        {"between pixels", 0.1, -0.1, {423.47, 253.82}, {423, 254}},
        {"far above and left", -1e300, 1e300, {1, 1}, {1, 1}},
        {"far below", 0, -1e300, {417.5, far}, {418, top}},
        {"infinite", -INFINITY, INFINITY, {1, 1}, {1, 1}},
        {"undefined", std::nan(""), std::nan(""), {far, far}, {top, top}},
        {"just inside the limit", 0, -5 - (far - 442) * 10 / 382, {417.5, far - 1}, {418, 1048575}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelPoint w = sshapePoint(s, c.x, c.y);
        EXPECT_EQ(w.pixel, c.pixel);
        EXPECT_EQ(w.pixel, SSHAPE(s, c.x, c.y));
        EXPECT_NEAR(w.exact.x, c.exact.x, 1e-6);
        EXPECT_NEAR(w.exact.y, c.exact.y, 1e-6);
        const PixelPoint i = shapePoint(s, c.x, c.y);
        EXPECT_EQ(i.pixel, SHAPE(s, c.x, c.y));
        // Compared without a tolerance: the image point must be the window point less the frame
        // offset, with no separate rounding of its own.
        EXPECT_EQ(i.exact, (PointF{w.exact.x - s.FLEFT - 1, w.exact.y - s.FHI - 1}));
    }
}

// Pixel (0, 0) gives the world's top-left corner, while SHAPE sends that corner to (-1, -1), so a
// round trip is off by one pixel. The opposite corner needs the full frame size, 716 - 119 = 597
// and 441 - 59 = 382.
TEST(Unshape, IsNotTheExactInverse) {
    const State s = rectangularState();
    const WorldPoint origin = UNSHAPE(s, 0, 0);
    EXPECT_EQ(origin.x, s.MINX);
    EXPECT_EQ(origin.y, s.MAXY);
    const WorldPoint p = UNSHAPE(s, 597, 382);
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, -5);
}

TEST(Frame, OutlinesWindowAndLmap) {
    const State s = rectangularState();
    RecordingCanvas window, lmap;
    FRAME(s, {&window, nullptr, nullptr, nullptr, &lmap});
    const auto lines = window.opsOf(RecordingCanvas::Kind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // Five points for four corners: the first is repeated to close the outline.
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{119, 59}, {716, 59}, {716, 441}, {119, 441}, {119, 59}}));
    EXPECT_EQ(lines[0].pen, s.COLORTICK);
    // The outline uses the tick colour, but brush and pen are left in the plot's colours for
    // whatever draws next.
    EXPECT_EQ(window.brushColor(), s.PCOLOR);
    EXPECT_EQ(window.penColor(), s.DCOLOR);
    ASSERT_EQ(lmap.opsOf(RecordingCanvas::Kind::Polyline).size(), 1u);
}

// Zero on a bound does not count as inside. With x from -10 to 0 the vertical axis is dropped,
// while the horizontal one stays because y still spans zero, leaving one line.
TEST(Axes, DrawnOnlyWhenZeroIsStrictlyInside) {
    struct Case {
        double minx, maxx, miny, maxy;
        std::size_t lines;
    } cases[] = {
        {-5, 5, -5, 5, 2}, {0, 10, 0, 10, 0}, {-10, 0, -5, 5, 1}, {-5, 5, -10, 0, 1}, {1, 2, 1, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.minx) + ".." + ::testing::PrintToString(c.maxx));
        State s = rectangularState();
        s.MINX = c.minx, s.MAXX = c.maxx, s.MINY = c.miny, s.MAXY = c.maxy;
        RecordingCanvas image1(595, 380);
        AXES(s, image1);
        const auto segs = image1.segments();
        ASSERT_EQ(segs.size(), c.lines);
        for (const auto& seg : segs) {
            EXPECT_EQ(seg.pen, s.COLORAXES);
            EXPECT_EQ(seg.penStyle, PenStyle::DashDot);
            EXPECT_EQ(seg.penWidth, 1);
        }
        // Holds even for the windows where no axis is drawn.
        EXPECT_EQ(image1.penColor(), s.DCOLOR);
    }
    State s = rectangularState();
    RecordingCanvas image1(595, 380);
    AXES(s, image1);
    // The horizontal axis comes first, then the vertical one from bottom to top. Both ends lie
    // just off the 595 by 380 image, so the lines reach its edges.
    EXPECT_EQ(image1.segments()[0].points, (std::vector<Point>{{-1, 190}, {596, 190}}));
    EXPECT_EQ(image1.segments()[1].points, (std::vector<Point>{{298, 381}, {298, -1}}));
}

} // namespace
} // namespace ximo
