// The residuals of the least-squares line drawn on a scale of their own, over the plot.
#pragma once

#include <cstddef>
#include <string>

namespace ximo {

class Canvas;
struct RegressionWorking;
struct State;

/// Where the residuals go on the plot: the zero line's row, pixels per unit of residual and
/// the largest |residual| (0 when every residual is 0).
struct ResidualScale {
    int zeroY = 0;
    double pixelsPerUnit = 0;
    double largest = 0;
    std::size_t outside = 0; // residuals whose x lies outside the plot's x range, not drawn
};

/// The caption of a residual plot: what the zero line is, the size of the tallest stem, and
/// how many residuals were left out for their x.
std::string residualCaption(const ResidualScale& scale);

/// Plots the residuals y - (a + b·x) against x on Image1 over what it shows: x on the plot's
/// own scale, the residuals on theirs about a dashed zero line across the middle, the
/// largest reaching 40% of the height above or below it and none but a zero residual shorter
/// than 3 pixels, so that every stem shows. Each is
/// a red stem from the line ending in a small square; the caption goes to the top left. True,
/// with the scale in *scale when asked for; false, drawing nothing, where the pairs have no line.
bool plotResiduals(const State& s, const RegressionWorking& w, Canvas& image1,
                   ResidualScale* scale = nullptr);

} // namespace ximo
