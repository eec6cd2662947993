// The residual plot: every stem visible on the residuals' own scale, about the zero line,
// with a caption that says so.
#include "datatable/regression_working.h"
#include "datatable/residual_plot.h"
#include "plot/plot_surface.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ximo {
namespace {

using Kind = testing::RecordingCanvas::Kind;

// Holds a state with the given axis limits and a recording canvas of 595 by 380 pixels, so the
// tests can read back each stroke and text. The limits go into the state before SECOND runs on it,
// and the same state later serves both plotResiduals and SHAPE.
struct Plot {
    State s;
    testing::RecordingCanvas image1{595, 380};
    Plot(double minX, double maxX, double minY, double maxY) {
        s.CHOICE = '4';
        s.MINX = minX;
        s.MAXX = maxX;
        s.MINY = minY;
        s.MAXY = maxY;
        SECOND(s, 995, 587);
    }
};

TEST(ResidualPlot, EveryStemShowsOnItsOwnScaleAboutTheZeroLine) {
    struct Case {
        const char* label;
        std::vector<double> xs, ys;
        double minX, maxX, minY, maxY;
    } cases[] = {
        // Residuals of about ±0.3 on data axes of 0..14: a few pixels tall on those axes.
        {"small residuals on a wide y range",
         {1, 2, 3, 4, 5, 6},
         {1.3, 2.7, 4.3, 5.7, 7.3, 8.7},
         0,
         7,
         0,
         14},
        // Negative residuals whose tips would be below the plot's bottom edge on the data axes.
        {"residuals below the plot's y range", {1, 2, 3, 4}, {2, 1, 5, 3}, 0, 5, 4, 10},
        {"one residual much larger than the rest", {1, 2, 3, 4, 5}, {1, 2.5, 3, 4, 50}, 0, 6, -5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Plot p(c.minX, c.maxX, c.minY, c.maxY);
        const RegressionWorking w = regressionWorking(c.xs, c.ys);
        ResidualScale scale;
        ASSERT_TRUE(plotResiduals(p.s, w, p.image1, &scale));
        // Half of the canvas height of 380, whatever y limits the case has. Nothing counts as
        // outside, because each x lies between its case's minX and maxX.
        EXPECT_EQ(scale.zeroY, 190);
        EXPECT_EQ(scale.outside, 0u);

        const auto segments = p.image1.segments();
        ASSERT_EQ(segments.size(), c.xs.size() + 1);
        // The zero line first, dashed, across the whole plot.
        EXPECT_EQ(segments[0].points[0], (Point{0, 190}));
        EXPECT_EQ(segments[0].points[1], (Point{595, 190}));
        EXPECT_EQ(segments[0].penStyle, PenStyle::Dash);
        int tallest = 0;
        for (std::size_t k = 0; k < c.xs.size(); ++k) {
            SCOPED_TRACE(k);
            const auto& stem = segments[k + 1].points;
            // Worked out afresh from the fitted coefficients, so the stem's direction is checked
            // against the data. In the last case the residual at x = 2 is 2.5 - 2.15 = 0.35 beside
            // a largest of 18.05, which leaves a stem of about 3 pixels out of 152.
            const double residual = w.ys[k] - (w.intercept + w.slope * w.xs[k]);
            // Stems keep the x position of the data axes; only their height follows the residuals'
            // scale.
            EXPECT_EQ(stem[0], (Point{SHAPE(p.s, w.xs[k], 0).x, 190}));
            EXPECT_EQ(stem[1].x, stem[0].x);
            // Above the line for a positive residual, below it for a negative one, inside the plot.
            EXPECT_EQ(stem[1].y<190, residual> 0);
            EXPECT_GE(stem[1].y, 0);
            EXPECT_LT(stem[1].y, 380);
            // Both directions count, since the largest absolute residual sets the scale: in the
            // last case that is -18.05 at x = 4, below the line.
            tallest = std::max(tallest, std::abs(stem[1].y - 190));
        }
        EXPECT_EQ(tallest, 152); // 40% of the height
        const auto texts = p.image1.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("own scale"), std::string::npos) << texts[0];
    }
}

TEST(ResidualPlot, SmallestStemsOfTheTeachersTableAreTallEnoughToSee) {
    Plot p(0, 7, 0, 14);
    ASSERT_TRUE(
        plotResiduals(p.s, regressionWorking({1, 2, 3, 4, 5, 6}, {1.3, 2.7, 4.3, 5.7, 7.3, 8.7}), p.image1));
    const auto segments = p.image1.segments();
    // Index 0 is the zero line, so the stems start at 1. The smallest residual is about 0.0286 and
    // the largest 0.0629, so the shortest stem is about 152 · 0.0286 / 0.0629 = 69 pixels.
    for (std::size_t k = 1; k < segments.size(); ++k)
        EXPECT_GE(std::abs(segments[k].points[1].y - segments[k].points[0].y), 40) << k;
}

TEST(ResidualPlot, CaptionNamesTheScaleAndWhatIsLeftOut) {
    struct Case {
        const char* label;
        std::vector<double> xs, ys;
        // The size is given without its sign: 0.3333 belongs to the residual -1/3 at x = 2. In the
        // last case x = 9 lies beyond the axis limit of 5 but still takes part in the fit, which
        // gives 5 - 3.819 = 1.181 at x = 3.
        std::string caption;
    } cases[] = {
        {"the tallest stem's size",
         {1, 2, 3},
         {2, 3, 5},
         "Residuals y - (a + b·x), own scale: 0 at the dashed line, tallest stem 0.3333"},
        {"a line through every point",
         {1, 2, 3},
         {2, 4, 6},
         "Residuals y - (a + b·x), own scale: 0 at the dashed line, every residual is 0"},
        {"x outside the plot",
         {1, 2, 3, 9},
         {2, 3, 5, 7},
         "Residuals y - (a + b·x), own scale: 0 at the dashed line, tallest stem 1.181; 1 outside the x "
         "range not "
         "shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Plot p(0, 5, -5, 5);
        ResidualScale scale;
        ASSERT_TRUE(plotResiduals(p.s, regressionWorking(c.xs, c.ys), p.image1, &scale));
        EXPECT_EQ(p.image1.texts(), std::vector<std::string>{c.caption});
        // The scale handed back must be enough to rebuild the caption that was drawn.
        EXPECT_EQ(residualCaption(scale), c.caption);
    }
}

TEST(ResidualPlot, NoLineDrawsNothing) {
    Plot p(0, 5, -5, 5);
    EXPECT_FALSE(plotResiduals(p.s, regressionWorking({2, 2}, {1, 3}), p.image1));
    EXPECT_FALSE(plotResiduals(p.s, regressionWorking({}, {}), p.image1));
    // Both refused calls share this canvas, so neither may leave a stroke or a caption behind.
    EXPECT_TRUE(p.image1.ops.empty());
}

} // namespace
} // namespace ximo
