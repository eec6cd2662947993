// The parameter sliders: bound rules of the range fields and the slider step on a recording canvas.
#include "graph/sliders.h"

#include "support/plot_states.h"
#include "support/recording_canvas.h"
#include "support/scripted_plot_host.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ximo {
namespace {

using testing::RecordingCanvas;
using testing::ScriptedPlotHost;
using Kind = RecordingCanvas::Kind;

TEST(SliderBounds, StartFieldRoundsItsNumberAndIgnoresWhatDoesNotEvaluate) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> bound;
    } cases[] = {
        {"3", 3},
        {" -5", -5},
        {"2.5", 2},
        {"3.5", 4},
        {"p", 3},
        {"-p", -3},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"2*", std::nullopt},
        {"ln(0)", std::nullopt},
        {"1e300", sliderBoundLimit},
        {"-1e300", -sliderBoundLimit},
    };
    State s;
    Evaluator ev(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sliderStartBound(ev, c.text), c.bound);
    }
}

TEST(SliderBounds, EndFieldAtOrBelowTheStartMovesOnePastIt) {
    struct Case {
        const char* start;
        const char* end;
        std::optional<std::int32_t> bound;
        std::optional<std::string> endText;
    } cases[] = {
        {"4", "2", 5, "5"}, // the documented case
        {"4", "4", 5, "5"}, // equal is not above
        {"-5", "5", 5, std::nullopt},
        {"4", "4.6", 5, std::nullopt},          // 4.6 rounds to 5, above 4
        {"0.5", "0", 1, "2"},                   // round(0.5) + 1 for the bound, round(1.5) for the text
        {"-", "3", std::nullopt, std::nullopt}, // half-typed start: nothing changes
        {"4", "", std::nullopt, std::nullopt},
        {"4", "-", std::nullopt, std::nullopt},
        {"1e300", "0", sliderBoundLimit + 1, "2000000001"},
    };
    State s;
    Evaluator ev(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        const SliderEndRule rule = sliderEndBound(ev, c.start, c.end);
        EXPECT_EQ(rule.upperBound, c.bound);
        EXPECT_EQ(rule.endText, c.endText);
    }
    EXPECT_EQ(sliderFieldText(-5), " -5");
    EXPECT_EQ(sliderFieldText(5), "  5");
}

class SliderStep : public ::testing::Test {
  protected:
    void SetUp() override {
        s.SFUNC = "a*x^2";
        s.DCOLOR = colors::red; // apart from the blue tick marks
        s.DRAWSPEED = 40;
    }
    std::string step(int row, std::int32_t value, bool erase) {
        return slideParameter(s, ev, row, value, erase, PlotSurfaces{nullptr, &image1}, host).caption;
    }
    // Segments drawn in the curve colour from op index `from` on.
    std::size_t curveSegments(std::size_t from = 0) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < image1.ops.size(); ++i) {
            const auto& op = image1.ops[i];
            n += op.kind == Kind::LineTo && op.pen == colors::red && !(op.points[0] == op.points[1]);
        }
        return n;
    }
    // Index just past the last rectangle over the whole plot (an erase); 0 when there is none.
    std::size_t afterLastErase() const {
        for (std::size_t i = image1.ops.size(); i-- > 0;) {
            const auto& op = image1.ops[i];
            if (op.kind == Kind::Rectangle && op.rect == Rect{0, 0, image1.width(), image1.height()})
                return i + 1;
        }
        return 0;
    }
    // One parabola a*x^2 drawn alone on a fresh canvas.
    RecordingCanvas alone(std::int32_t a) {
        State other = s;
        Evaluator otherEv(other);
        RecordingCanvas canvas(image1.width(), image1.height());
        ScriptedPlotHost otherHost(other);
        slideParameter(other, otherEv, 0, a, false, PlotSurfaces{nullptr, &canvas}, otherHost);
        return canvas;
    }
    std::size_t oneCurve(std::int32_t a) {
        std::size_t n = 0;
        for (const auto& op : alone(a).segments())
            n += op.pen == colors::red;
        return n;
    }

    State s = testing::rectangularState();
    Evaluator ev{s};
    RecordingCanvas image1{s.FRIGHT - s.FLEFT - 2, s.FLO - s.FHI - 2};
    ScriptedPlotHost host{s};
};

TEST_F(SliderStep, EraseLeavesOneParabolaOnAFreshPlot) {
    const std::size_t one = oneCurve(1), two = oneCurve(2);
    ASSERT_GT(one, 20u);
    ASSERT_GT(two, 20u);

    EXPECT_EQ(step(0, 1, true), "a=   1.000");
    EXPECT_EQ(step(0, 2, true), "a=   2.000");
    const std::size_t erased = afterLastErase();
    ASSERT_GT(erased, 0u);
    EXPECT_EQ(curveSegments(erased), two);
    EXPECT_EQ(curveSegments(), one + two);
    // The erase fills with PCOLOR; frame, axes and ticks come back before the curve.
    const auto& fill = image1.ops[erased - 1];
    EXPECT_EQ(fill.brush, s.PCOLOR);
    EXPECT_EQ(fill.brushStyle, BrushStyle::Solid);
    // Not a pixel of the first parabola is left.
    EXPECT_EQ(image1.countPixels(colors::red), alone(2).countPixels(colors::red));
}

TEST_F(SliderStep, WithoutEraseTheParabolasAccumulate) {
    const std::size_t one = oneCurve(1), two = oneCurve(2);
    step(0, 1, false);
    step(0, 2, false);
    EXPECT_EQ(afterLastErase(), 0u);
    EXPECT_EQ(curveSegments(), one + two);
}

TEST_F(SliderStep, LeavesFullSpeedAndTheValueButNotTheAnimation) {
    s.NEWFUNC = true;
    host.onPump = [this](int) { EXPECT_TRUE(s.ANIM); };
    EXPECT_EQ(step(2, -3, true), "c=  -3.000");
    EXPECT_EQ(s.C, -3);
    EXPECT_EQ(s.PAR[2], -3);
    EXPECT_EQ(s.DRAWSPEED, 0);
    EXPECT_FALSE(s.ANIM);
    EXPECT_FALSE(s.DRAWING);
    EXPECT_TRUE(host.delays.empty() ||
                std::all_of(host.delays.begin(), host.delays.end(), [](int d) { return d == 0; }));
    // The rectangular value list keeps the lines of the last Draw.
    EXPECT_TRUE(host.values.empty());
    EXPECT_EQ(host.clears, 0);
    // Recorded as Draw records it.
    EXPECT_EQ(s.FSTR[0].Formula, "a*x^2");
    EXPECT_FALSE(s.NEWFUNC);
    EXPECT_TRUE(s.GRAPHDRAWN);
    EXPECT_EQ(step(3, 20000000, false), "d=2.000E+07");
}

TEST_F(SliderStep, AFormulaErrorIsNotRecorded) {
    s.SFUNC = "a*x^";
    s.NEWFUNC = true;
    step(0, 1, true);
    EXPECT_TRUE(s.FUNCERROR);
    EXPECT_EQ(s.FSTR[0].Formula, "0");
    EXPECT_TRUE(s.NEWFUNC);
    EXPECT_FALSE(s.DRAWING);
}

TEST_F(SliderStep, PolarAndParametricCurvesEmptyTheValueListAndModeFiveDrawsNothing) {
    for (char mode : {'2', '3'}) {
        SCOPED_TRACE(mode);
        s.CHOICE = mode;
        s.SFUNC = "a";
        s.XFUNC = "a*cos(t)";
        s.YFUNC = "sin(t)";
        host.clears = 0;
        image1.clearOps();
        step(0, 2, false);
        EXPECT_GE(host.clears, 1);
        EXPECT_TRUE(host.values.empty());
        EXPECT_GT(curveSegments(), 20u);
    }
    s.CHOICE = '5';
    image1.clearOps();
    EXPECT_EQ(step(1, 4, false), "b=   4.000");
    EXPECT_EQ(curveSegments(), 0u);
    EXPECT_EQ(s.B, 4);
}

} // namespace
} // namespace ximo
