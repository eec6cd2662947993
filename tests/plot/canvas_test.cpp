// The exact forms of the pen moves and polygons: drawn at the pixel by default, and given
// the unrounded points by every routine that draws a curve, a line or a figure.
#include "plot/canvas.h"

#include "numeric/integrals.h"
#include "plot/curve_walks.h"
#include "plot/rays.h"
#include "plot/ticks.h"
#include "support/plot_states.h"
#include "support/recording_canvas.h"
#include "support/scripted_plot_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace ximo {
namespace {

using testing::RecordingCanvas;

// A recording canvas that also keeps every point given to the exact forms.
class ExactRecorder : public RecordingCanvas {
  public:
    using RecordingCanvas::RecordingCanvas;
    // Grows in call order and is never cleared, so a recorder must serve a single figure. It stays
    // empty when a routine uses only the pixel forms, which is how the second test tells the two
    // apart.
    std::vector<PixelPoint> exact;

    // Each override stores the point first and then forwards to the base, which still records and
    // draws the operation at the pixel.
    void moveToExact(const PixelPoint& p) override {
        exact.push_back(p);
        RecordingCanvas::moveToExact(p);
    }
    void lineToExact(const PixelPoint& p) override {
        exact.push_back(p);
        RecordingCanvas::lineToExact(p);
    }
    void polygonExact(const std::vector<PixelPoint>& points) override {
        exact.insert(exact.end(), points.begin(), points.end());
        RecordingCanvas::polygonExact(points);
    }
};

TEST(ExactForms, DrawAtThePixelByDefault) {
    RecordingCanvas viaExact(20, 20), viaPixels(20, 20);
    // The exact halves differ from the pixels by up to 0.5 (2.4 for 2, 7.5 for 8), so a default
    // that passed on anything but the pixel half could show up in the comparison.
    viaExact.moveToExact({{2, 3}, {2.4, 2.6}});
    viaExact.lineToExact({{9, 7}, {9.3, 7.2}});
    viaExact.polygonExact({{{1, 1}, {0.6, 1.4}}, {{8, 1}, {8.2, 0.9}}, {{8, 6}, {7.5, 6.1}}});
    viaPixels.moveTo(2, 3);
    viaPixels.lineTo(9, 7);
    viaPixels.polygon({{1, 1}, {8, 1}, {8, 6}});
    // The loop below indexes both lists with one counter, so unequal lengths must end the test
    // here.
    ASSERT_EQ(viaExact.ops.size(), viaPixels.ops.size());
    for (std::size_t i = 0; i < viaExact.ops.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(viaExact.ops[i].kind, viaPixels.ops[i].kind);
        EXPECT_EQ(viaExact.ops[i].points, viaPixels.ops[i].points);
    }
    // The polygon comes after the line, so this also checks that it leaves the pen at the line's
    // end.
    EXPECT_EQ(viaExact.penPos(), (Point{9, 7}));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(viaExact.pixel(x, y), viaPixels.pixel(x, y)) << x << "," << y;
}

TEST(ExactForms, CurvesLinesAndFiguresGiveTheirUnroundedPoints) {
    // The method is captured by value because the returned lambda runs long after this call has
    // ended.
    const auto integralFigures = [](char method) {
        return [method](State& s, Evaluator& ev, Canvas& c, PlotHost&) {
            s.SFUNC = "x^2/3";
            s.DMINX = -2, s.DMAXX = 3, s.SUB = 7;
            s.AREACHOICE = method;
            FILLRECT(s, ev, c);
        };
    };
    struct Case {
        const char* what;
        std::function<void(State&, Evaluator&, Canvas&, PlotHost&)> draw;
    } cases[] = {
        {"steep y=f(x)",
         [](State& s, Evaluator& ev, Canvas& c, PlotHost& host) {
             // Over this range y runs from -10 to 10, and each step of 0.001 in x moves it by
             // 0.05.
             s.SFUNC = "50*x";
             s.DMINX = -0.2, s.DMAXX = 0.2, s.STEP = 0.001;
             EVALUATEFN(s, ev, c, host);
         }},
        {"tan(x) across its poles",
         [](State& s, Evaluator& ev, Canvas& c, PlotHost& host) {
             s.SFUNC = "tan(x)";
             s.STEP = 0.01;
             EVALUATEFN(s, ev, c, host);
         }},
        {"polar",
         [](State& s, Evaluator& ev, Canvas& c, PlotHost& host) {
             s.SFUNC = "3*sin(5*t)";
             EVALUATEPN(s, ev, c, host);
         }},
        {"parametric",
         [](State& s, Evaluator& ev, Canvas& c, PlotHost& host) {
             s.XFUNC = "4*cos(t)";
             s.YFUNC = "3*sin(2*t)";
             EVALUATEPAR(s, ev, c, host);
         }},
        {"vertical line",
         [](State& s, Evaluator&, Canvas& c, PlotHost&) {
             drawVerticalLine(s, {nullptr, &c}, 0.123);
         }},
        {"ray",
         [](State& s, Evaluator&, Canvas& c, PlotHost&) {
             drawRay(s, {nullptr, &c}, 1.0);
         }},
        {"trapezoids", integralFigures(areaMethods::trapezoids)},
        {"Simpson", integralFigures(areaMethods::simpson)},
        {"axes", [](State& s, Evaluator&, Canvas& c, PlotHost&) { AXES(s, c); }},
        {"tick marks on the axes",
         [](State& s, Evaluator&, Canvas& c, PlotHost&) {
             TICK(s, {nullptr, &c});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases overwrite formulas, ranges and steps, so each one starts from a fresh state.
        State s = testing::rectangularState();
        // Must be set before a walk starts: with it false the walks skip their loop and draw no
        // segment.
        s.DRAWING = true;
        Evaluator ev(s);
        testing::ScriptedPlotHost host(s);
        ExactRecorder canvas(595, 380);
        c.draw(s, ev, canvas, host);
        // Without a point the loop below would check nothing. A failed ASSERT leaves the whole
        // test, so the remaining cases are not run either.
        ASSERT_FALSE(canvas.exact.empty());
        bool offTheGrid = false;
        for (const PixelPoint& p : canvas.exact) {
            ASSERT_TRUE(std::isfinite(p.exact.x) && std::isfinite(p.exact.y));
            // The limit is 2^20 and holds for every point, including those beside the poles of
            // tan(x).
            ASSERT_LE(std::fabs(p.exact.x), 1048576.0);
            ASSERT_LE(std::fabs(p.exact.y), 1048576.0);
            // Within the plot's reach the pixel is the exact point rounded.
            if (std::fabs(p.exact.x) < 100000 && std::fabs(p.exact.y) < 100000) {
                // Rounding moves a coordinate by half a pixel at most, so 7.5 drawn at 8 just
                // passes.
                EXPECT_LE(std::fabs(p.pixel.x - p.exact.x), 0.5);
                EXPECT_LE(std::fabs(p.pixel.y - p.exact.y), 0.5);
            }
            // One point more than 0.1 from its pixel is enough. A routine that merely converted
            // whole pixels to doubles would give a difference of 0 throughout and fail after the
            // loop.
            offTheGrid = offTheGrid || std::fabs(p.pixel.x - p.exact.x) > 0.1 ||
                         std::fabs(p.pixel.y - p.exact.y) > 0.1;
        }
        EXPECT_TRUE(offTheGrid) << "every point fell on a whole pixel";
    }
}

} // namespace
} // namespace ximo
