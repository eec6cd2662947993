// The full graph's composition, the image commands' name rules and the printed graph.
#include "graph/full_graph.h"
#include "graph/printing.h"
#include "support/recording_canvas.h"
#include "support/recording_print_surface.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ximo;
using ximo::testing::RecordingCanvas;

TEST(ParameterText, FixedOrScientificByMagnitude) {
    // From 0.001 to 10000000, ends included and whatever the sign, the text is fixed, padded on
    // the left to 8 characters with three decimals: 2.5 gives three spaces and 2.500. The values
    // beyond either end turn scientific. At ten million one decimal is left: 9999999.9996 rounds
    // to 10000000.0.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12345678, "1.235E+07"},      {0.0005, "5.000E-04"},     {2.5, "   2.500"},
        {-2.5, "  -2.500"},           {-12345678, "-1.235E+07"}, {10000000, "10000000.0"},
        {9999999.9996, "10000000.0"}, {0.001, "   0.001"},       {-0.0005, "-5.000E-04"},
        {1e100, "1.000E+100"},        {123.4567, " 123.457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(parameterText(c.value), c.text);
    }
}

TEST(ImageKind, ExtensionsComparedExactly) {
    // An extension counts in all small or all capital letters, not mixed, and only the last one in
    // the file name: a dot in a folder's name means nothing.
    const struct {
        const char* name;
        ImageKind kind;
    } cases[] = {
        {"graph.png", ImageKind::Png},      {"graph.PNG", ImageKind::Png},
        {"graph.Png", ImageKind::None},     {"/tmp/a.bmp", ImageKind::Bmp},
        {"a.BMP", ImageKind::Bmp},          {"a.jpg", ImageKind::Jpeg},
        {"a.JPG", ImageKind::Jpeg},         {"a.jpeg", ImageKind::Jpeg},
        {"a.JPEG", ImageKind::Jpeg},        {"a.jpe", ImageKind::None},
        {"a.Jpg", ImageKind::None},         {"graph", ImageKind::None},
        {"dir.png/graph", ImageKind::None}, {"graph.png.txt", ImageKind::None},
        {"graph.svg", ImageKind::Svg},      {"graph.SVG", ImageKind::Svg},
        {"graph.Svg", ImageKind::None},     {"graph.pdf", ImageKind::Pdf},
        {"graph.PDF", ImageKind::Pdf},      {"", ImageKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(imageKindOf(c.name), c.kind);
    }
}

// The bottom edge is the right edge times height over width, not the top plus a height: 0.8 x 1000
// = 800 gives a right edge of 840, and 840 x 400 / 800 = 420, so the picture is 390 high.
TEST(GraphPrintRect, ScaledToFourFifthsOfThePage) {
    // Twice as wide as high on a page 1000 wide.
    EXPECT_EQ(graphPrintRect(800, 400, 1000), (Rect{40, 30, 840, 420}));
    // 0.8 x 1001 = 800.8 gives 801; 841 x 0.5 = 420.5 rounds to the even 420.
    EXPECT_EQ(graphPrintRect(800, 400, 1001), (Rect{40, 30, 841, 420}));
    // 0.8 x 5 = 4 exactly in extended precision.
    EXPECT_EQ(graphPrintRect(100, 100, 5), (Rect{40, 30, 44, 44}));
}

TEST(PrintGraph, StretchesTheFullGraphOnTheFirstPage) {
    RecordingCanvas lmap(725, 540);
    ximo::testing::RecordingPrintSurface page(4960, 7016, 100);
    printGraph(page, lmap);
    ASSERT_EQ(page.pictures.size(), 1u);
    EXPECT_EQ(page.pictures[0].page, 0);
    EXPECT_EQ(page.pictures[0].to, graphPrintRect(725, 540, 4960));
    EXPECT_EQ(page.pictures[0].width, 725);
}

class ComposeFullGraph : public ::testing::Test {
  protected:
    ComposeFullGraph() {
        s.CHOICE = '1';
        s.FLEFT = 119, s.FHI = 59, s.FRIGHT = 716, s.FLO = 441;
        s.ILEFT = 95;
        s.SFUNC = "x^2";
    }
    // Composes for a 595 by 380 plot image.
    FullGraphRects compose() {
        // The canvas is new on each call, so what an earlier composition wrote is gone, and it
        // starts out in a colour other than white so that the margin's white has to be painted.
        lmap = RecordingCanvas(595 + s.LMAPX, 380 + s.LMAPY, 0x123456);
        return composeFullGraph(s, lmap, image1, window);
    }
    // The first text equal to the whole string, or null. The pointer reaches into lmap.ops, so it
    // is no longer valid after the next compose().
    const RecordingCanvas::Op* textAt(const std::string& text) const {
        for (const auto& op : lmap.ops)
            if (op.kind == RecordingCanvas::Kind::TextOut && op.text == text) return &op;
        return nullptr;
    }

    State s;
    RecordingCanvas image1{595, 380};
    RecordingCanvas window{995, 587};
    RecordingCanvas lmap;
};

TEST_F(ComposeFullGraph, PlotCopiedIntoTheMarginAtItsPlace) {
    const FullGraphRects r = compose();
    EXPECT_EQ(r.SOURCERECT, (Rect{0, 0, 595, 380}));
    EXPECT_EQ(r.DESTRECT, (Rect{110, 35, 705, 415}));
    const auto copies = lmap.opsOf(RecordingCanvas::Kind::CopyRect);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].rect, r.DESTRECT);
    // The copy comes last, over everything written into the margin.
    EXPECT_EQ(lmap.ops.back().kind, RecordingCanvas::Kind::CopyRect);
    // The margin is white whatever the canvas held before.
    const auto fills = lmap.opsOf(RecordingCanvas::Kind::Rectangle);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 725, 540}));
    EXPECT_EQ(fills[0].brush, colors::white);
    EXPECT_EQ(fills[0].pen, colors::white);
}

TEST_F(ComposeFullGraph, ParametersOtherThanZeroAfterTheirNames) {
    // Six values in the order a to f. Each has its own column 115 wide, so c lies at 40 + 230 =
    // 270 and e at 40 + 460 = 500, and the zeros leave gaps instead of moving the others left.
    s.PAR = {12345678, 0, 0.0005, 0, 2.5, 0};
    compose();
    const int bottom = 540 - 35;
    const auto* a = textAt("a=1.235E+07");
    const auto* c = textAt("c=5.000E-04");
    const auto* e = textAt("e=   2.500");
    ASSERT_TRUE(a && c && e);
    EXPECT_EQ(a->points[0], (Point{40, bottom}));
    EXPECT_EQ(c->points[0], (Point{40 + 2 * 115, bottom}));
    EXPECT_EQ(e->points[0], (Point{40 + 4 * 115, bottom}));
    for (const auto& t : lmap.texts()) {
        EXPECT_NE(t.rfind("b=", 0), 0u) << t;
        EXPECT_NE(t.rfind("d=", 0), 0u) << t;
        EXPECT_NE(t.rfind("f=", 0), 0u) << t;
    }
}

TEST_F(ComposeFullGraph, CaptionLabelsAndTitle) {
    s.TITLE = "Parabola";
    s.HORSTR = "time";
    s.VERTSTR = "height";
    compose();
    const auto* caption = textAt("Y= x^2");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->points[0], (Point{95, 540 - 65}));
    EXPECT_EQ(caption->fontSize, 16);
    // 297 + 130 - 30 = 397, with the half of 595 cut to a whole number. The title and the lower
    // label are centred here by widths measured in window, the upright label by its width in 16
    // points.
    const int x0 = 595 / 2 + 130 - 30;
    const auto* title = textAt("Parabola");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->points[0], (Point{x0 - window.textWidth("Parabola") / 2, 15}));
    const auto* hor = textAt("time");
    ASSERT_TRUE(hor);
    EXPECT_EQ(hor->points[0], (Point{x0 - window.textWidth("time") / 2, 540 - 95}));
    const auto* vert = textAt("height");
    ASSERT_TRUE(vert);
    EXPECT_EQ(vert->fontOrientation, 900);
    RecordingCanvas measure;
    measure.setFontSize(16); // the texts of the full graph
    // Turned by 900 tenths of a degree, the text runs upwards from its starting point, so that
    // point lies half the text's length below the middle, 270 - 35 = 235.
    EXPECT_EQ(vert->points[0], (Point{130 - 120, 540 / 2 - 35 + measure.textWidth("height") / 2}));
    // The tick numbers follow, shifted into the margin.
    EXPECT_TRUE(textAt("-5.00"));
}

// A canvas whose font is as tall as a printed one: 16 points take 24 pixels.
class TallFontCanvas : public RecordingCanvas {
  public:
    using RecordingCanvas::RecordingCanvas;
    int textHeight(const std::string& text) const override {
        return RecordingCanvas::textHeight(text) * 6 / 5;
    }
};

TEST_F(ComposeFullGraph, TheTitleEndsAboveThePlot) {
    for (const char* title : {"Graph of y = x^2. plavina", "g"}) {
        SCOPED_TRACE(title);
        s.TITLE = title;
        // Passed directly instead of through compose(), whose lmap is a RecordingCanvas by value:
        // assigning to it would lose the overridden textHeight().
        TallFontCanvas tall(595 + s.LMAPX, 380 + s.LMAPY);
        const FullGraphRects r = composeFullGraph(s, tall, image1, window);
        const RecordingCanvas::Op* written = nullptr;
        for (const auto& op : tall.ops)
            if (op.kind == RecordingCanvas::Kind::TextOut && op.text == title) written = &op;
        ASSERT_TRUE(written);
        tall.setFontSize(16); // the size the full graph writes its title in
        EXPECT_GE(written->points[0].y, 0);
        // The plot starts at 35. At the usual height of 15 a text 24 high would end at 39, so the
        // title has to move up to 11 or less; on the ordinary canvas 15 + 20 = 35 just fits.
        EXPECT_LE(written->points[0].y + tall.textHeight(title), r.DESTRECT.top);
    }
}

TEST_F(ComposeFullGraph, ParametricCaptionDiffersFromTheScreens) {
    s.CHOICE = '3';
    s.XFUNC = "cos(t)";
    s.YFUNC = "sin(t)";
    compose();
    EXPECT_TRUE(textAt("X= cos(t)     Y= sin(t)"));
    // XFUNC and YFUNC stay set, so the caption has to follow CHOICE and not whichever formulas are
    // filled in.
    s.CHOICE = '2';
    s.SFUNC = "t";
    compose();
    EXPECT_TRUE(textAt("R= t"));
}
