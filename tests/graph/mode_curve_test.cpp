// Walks planned before they start: the ten-million-point bound at its edge, the range and
// step each mode walks, and a refused curve that draws and records nothing.
#include "graph/mode_curve.h"

#include "plot/plot_surface.h"
#include "support/recording_canvas.h"
#include "support/scripted_plot_host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace ximo {
namespace {

TEST(WalkPlan, TheBoundAndTheStepAreRefusedAtTheirEdges) {
    const std::string many = " has more than 10000000 points";
    struct Case {
        double from, to, step;
        std::string refusal;
    } cases[] = {
        {0, 1e7, 1, "the range from 0 to 1e+07 by 1" + many},         // exactly ten million steps
        {0, 9999999, 1, ""},                                          // one fewer
        {-5e6, 5e6, 1, "the range from -5e+06 to 5e+06 by 1" + many}, // as long, elsewhere
        {0, 1, 1e-12, "the range from 0 to 1 by 1e-12" + many},
        {1, 0, 1e-12, ""}, // runs backwards: no points at all
        {0, 1, 0, "the step must be greater than 0, got 0"},
        {0, 1, -0.5, "the step must be greater than 0, got -0.5"},
        {0, 1, std::nan(""), "the step must be greater than 0, got nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(walkRefusal(c.from, c.to, c.step), c.refusal);
    }
}

TEST(WalkPlan, EachModeIsPlannedOverTheRangeItWalks) {
    struct Case {
        char mode;
        bool sequence;
        std::string refusal;
    } cases[] = {
        {modes::rectangular, false, "the range from 0 to 1 by 1e-08 has more than 10000000 points"},
        {modes::data, false, "the range from 0 to 1 by 1e-08 has more than 10000000 points"},
        {modes::integrals, false, "the range from 0 to 1 by 1e-08 has more than 10000000 points"},
        {modes::polar, false, ""},      // t runs 0..2: 200 points
        {modes::parametric, false, ""}, // the same
        {modes::rectangular, true, ""}, // by 1 from 0: two points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + (c.sequence ? " as a sequence" : ""));
        State s;
        s.CHOICE = c.mode;
        s.DMINX = 0, s.DMAXX = 1, s.MINT = 0, s.MAXT = 2;
        s.STEP = 1e-8;
        // t's range carries the walk in modes '2' and '3': the step over it is what counts.
        if (c.mode == modes::polar || c.mode == modes::parametric) s.STEP = 0.01;
        const auto sequence = c.sequence ? std::optional(SequenceOptions{}) : std::nullopt;
        EXPECT_EQ(modeCurveRefusal(s, sequence), c.refusal);
    }
    // A sequence steps by 1 from its start rounded, whatever the step.
    State s;
    s.DMINX = 0.4, s.DMAXX = 2e7, s.STEP = 1e9;
    EXPECT_EQ(modeCurveRefusal(s, SequenceOptions{}),
              "the range from 0 to 2e+07 by 1 has more than 10000000 points");
    s.CHOICE = modes::polar;
    s.MINT = 0, s.MAXT = 6.3, s.STEP = 1e-9;
    EXPECT_EQ(modeCurveRefusal(s, std::nullopt),
              "the range from 0 to 6.3 by 1e-09 has more than 10000000 points");
}

TEST(WalkPlan, ARefusedCurveDrawsAndRecordsNothing) {
    for (const char mode : {modes::rectangular, modes::polar, modes::integrals}) {
        SCOPED_TRACE(mode);
        State s;
        s.CHOICE = mode;
        const PlotLayout layout = SECOND(s, 995, 587);
        testing::RecordingCanvas image1(layout.image1.width(), layout.image1.height());
        testing::ScriptedPlotHost host{s};
        Evaluator ev{s};
        s.SFUNC = "x";
        s.STEP = 1e-12;
        s.DRAWING = true;
        s.DRAWSPEED = 0;
        DrawnRecord record;
        ModeCurveOptions options;
        options.record = &record;
        const ModeCurveResult drawn = drawModeCurve(s, ev, image1, host, options);
        EXPECT_TRUE(drawn.walked.refused);
        EXPECT_FALSE(drawn.walked.stalled);
        EXPECT_NE(drawn.walked.message.find("has more than 10000000 points"), std::string::npos);
        EXPECT_TRUE(image1.ops.empty());
        EXPECT_FALSE(drawn.results);
        EXPECT_TRUE(record.entries().empty());
    }
}

} // namespace
} // namespace ximo
