// Pen moves, paced segments and sequence markers.
#include "plot/primitives.h"

#include "plot/plot_surface.h"
#include "support/plot_states.h"
#include "support/recording_canvas.h"
#include "support/scripted_plot_host.h"
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using testing::ScriptedPlotHost;

using testing::rectangularState;

// PLOTPOINT only places the pen; SKETCH pauses, then draws from wherever the pen stands. A curve
// therefore needs a PLOTPOINT before its first SKETCH.
TEST(Primitives, PlotpointMovesWithoutPauseSketchPausesAndDraws) {
    State s = rectangularState();
    s.DCOLOR = colors::red;
    RecordingCanvas image1(595, 380);
    ScriptedPlotHost host;
    PLOTPOINT(s, image1, 0, 0);
    EXPECT_EQ(image1.penPos(), (Point{298, 190}));
    EXPECT_TRUE(image1.segments().empty());
    EXPECT_TRUE(host.delays.empty());
    SKETCH(s, image1, host, 5, 5);
    ASSERT_EQ(image1.segments().size(), 1u);
    const auto seg = image1.segments()[0];
    EXPECT_EQ(seg.points, (std::vector<Point>{{298, 190}, {596, -1}}));
    EXPECT_EQ(seg.penWidth, 2);
    EXPECT_EQ(seg.pen, colors::red);
    EXPECT_EQ(host.delays, std::vector<int>{40});
    EXPECT_EQ(image1.ops.back().kind, RecordingCanvas::Kind::LineTo); // width reset is not a drawing
    s.DRAWSPEED = 0;
    SKETCH(s, image1, host, 0, 0);
    EXPECT_EQ(host.delays.size(), 1u); // no pause at all at speed 0
    EXPECT_EQ(image1.segments().back().penWidth, 2);
    // A bare line shows the pen width SKETCH leaves behind, which the recorded segments alone
    // would not tell.
    image1.lineTo(0, 0);
    EXPECT_EQ(image1.segments().back().penWidth, 1); // left at 1
}

// The view's line width: the axes that wide, every curve segment a pixel wider; 1 gives the
// standard 1 and 2.
TEST(Primitives, TheViewsLineWidthReachesAxesAndCurves) {
    // Widths outside 1 to 4 are brought to the nearest end: 0 draws as 1, giving 1 and 2, and 9
    // draws as 4, giving 4 and 5.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {1, {1, 2}}, {3, {3, 4}}, {4, {4, 5}}, {0, {1, 2}}, {9, {4, 5}}};
    for (const auto& [width, expected] : cases) {
        SCOPED_TRACE(width);
        State s = rectangularState();
        s.view.lineWidth = width;
        // Speed 0 skips the pauses, which play no part here.
        s.DRAWSPEED = 0;
        RecordingCanvas image1(595, 380);
        ScriptedPlotHost host;
        AXES(s, image1);
        ASSERT_EQ(image1.segments().size(), 2u);
        EXPECT_EQ(image1.segments()[0].penWidth, expected.first);
        // AXES leaves the curve width on the pen, unlike SKETCH, so this must run before the
        // SKETCH below.
        image1.lineTo(1, 1); // what sets no width of its own draws as the curves do
        EXPECT_EQ(image1.segments().back().penWidth, expected.second);
        PLOTPOINT(s, image1, 0, 0);
        SKETCH(s, image1, host, 1, 1);
        EXPECT_EQ(image1.segments().back().penWidth, expected.second);
    }
}

// The far y is clamped to window pixel 1, which is 1 - 60 = -59 in the image. Only y is clamped,
// so the line stays in column 298 and still crosses the visible top row.
TEST(Primitives, SketchToAFarPointDrawsTowardsTheEdge) {
    State s = rectangularState();
    RecordingCanvas image1(595, 380);
    ScriptedPlotHost host;
    PLOTPOINT(s, image1, 0, 0);
    SKETCH(s, image1, host, 0, 1e300);
    EXPECT_EQ(image1.segments()[0].points[1], (Point{298, -59}));
    EXPECT_EQ(image1.pixel(298, 0), s.DCOLOR);
}

// A dot shrinks from size 22 to 12 once the window is 1000 wide, and 999.9 and 1000 pin that
// limit. The circle leaves the font at 14 afterwards, while a dot leaves its own size.
TEST(Primitives, SequenceMarkers) {
    struct Case {
        SeqSymbol symbol;
        double width;
        const char* text;
        int size;
        int after;
    } cases[] = {{SeqSymbol::Circle, 10, "o", 12, 14},
                 {SeqSymbol::Dot, 999.9, ".", 22, 22},
                 {SeqSymbol::Dot, 1000, ".", 12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        State s = rectangularState();
        // Centring the window on zero keeps the marker in the middle of the image at each width.
        s.MINX = -c.width / 2;
        s.MAXX = c.width / 2;
        RecordingCanvas image1(595, 380);
        ScriptedPlotHost host;
        PLOTSEQ(s, image1, host, 0, 0, c.symbol);
        const auto texts = image1.opsOf(RecordingCanvas::Kind::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].fontSize, c.size);
        EXPECT_EQ(texts[0].fontColor, s.COLORFONT);
        EXPECT_EQ(image1.fontSize(), c.after);
        EXPECT_EQ(host.delays, std::vector<int>{40});
    }
    // "o" at size 12: 7 x 15 pixels, so the corner is (298 - round(2.8), 190 - round(9)).
    State s = rectangularState();
    RecordingCanvas image1(595, 380);
    ScriptedPlotHost host;
    PLOTSEQ(s, image1, host, 0, 0, SeqSymbol::Circle);
    // The offsets are 0.4 of the text width, 7 * 0.4 = 2.8, and 0.6 of its height, 15 * 0.6 = 9,
    // giving 298 - 3 and 190 - 9.
    EXPECT_EQ(image1.opsOf(RecordingCanvas::Kind::TextOut)[0].points[0], (Point{295, 181}));
}

// In fixedText the second argument is a least width, padded on the left, and the third the
// decimals; a longer number is never cut, as with 123456789.5 in width 5. In sciText they are the
// significant digits and the least exponent digits, so 1e-300 still shows all three. Non-finite
// values are padded to the length of an ordinary positive number: 9 characters for (4, 2), 15 for
// (8, 4).
TEST(NumberText, FixedScientificAndNonFinite) {
    EXPECT_EQ(fixedText(1.5, 12, 4), "      1.5000");
    EXPECT_EQ(fixedText(std::nan(""), 12, 4), "         NaN");
    EXPECT_EQ(fixedText(INFINITY, 10, 5), "       Inf");
    EXPECT_EQ(fixedText(-INFINITY, 10, 5), "      -Inf");
    EXPECT_EQ(fixedText(123456789.5, 5, 1), "123456789.5");
    EXPECT_EQ(sciText(1234567, 4, 2), "1.235E+06");
    EXPECT_EQ(sciText(-0.000045, 4, 2), "-4.500E-05");
    EXPECT_EQ(sciText(1e-300, 4, 2), "1.000E-300");
    EXPECT_EQ(sciText(12345678.9, 8, 4), "1.2345679E+0007");
    EXPECT_EQ(sciText(std::nan(""), 4, 2), "      NaN");
    EXPECT_EQ(sciText(-INFINITY, 8, 4), "           -Inf");
}

} // namespace
} // namespace ximo
