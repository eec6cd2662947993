// The residual plot.
#include "datatable/residual_plot.h"

#include "datatable/regression_working.h"
#include "plot/canvas.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace ximo {
namespace {

// Share of the plot's height between the zero line and the tip of the largest residual.
constexpr double reach = 0.4;
// Pixels of the shortest stem of a residual that is not 0.
constexpr long minStem = 3;

} // namespace

std::string residualCaption(const ResidualScale& scale) {
    std::string text = "Residuals y - (a + b·x), own scale: 0 at the dashed line";
    if (scale.largest > 0)
        text += ", tallest stem " + generalText(scale.largest, 4);
    else
        text += ", every residual is 0";
    if (scale.outside > 0) text += "; " + std::to_string(scale.outside) + " outside the x range not shown";
    return text;
}

bool plotResiduals(const State& s, const RegressionWorking& w, Canvas& image1, ResidualScale* scaleOut) {
    if (!w.hasLine) return false;
    const double left = std::min(s.MINX, s.MAXX), right = std::max(s.MINX, s.MAXX);
    ResidualScale scale;
    scale.zeroY = image1.height() / 2;
    std::vector<double> residuals;
    residuals.reserve(w.xs.size());
    for (std::size_t k = 0; k < w.xs.size(); ++k) {
        residuals.push_back(w.ys[k] - (w.intercept + w.slope * w.xs[k]));
        if (w.xs[k] < left || w.xs[k] > right)
            ++scale.outside;
        else if (std::isfinite(residuals.back()))
            scale.largest = std::max(scale.largest, std::fabs(residuals.back()));
    }
    if (scale.largest > 0) scale.pixelsPerUnit = reach * image1.height() / scale.largest;

    image1.setPenColor(colors::red);
    image1.setPenWidth(1);
    image1.setPenStyle(PenStyle::Dash);
    image1.moveTo(0, scale.zeroY);
    image1.lineTo(image1.width(), scale.zeroY);
    image1.setPenStyle(PenStyle::Solid);
    image1.setBrushColor(colors::red);
    image1.setBrushStyle(BrushStyle::Solid);
    for (std::size_t k = 0; k < w.xs.size(); ++k) {
        if (w.xs[k] < left || w.xs[k] > right || !std::isfinite(residuals[k])) continue;
        const int x = SHAPE(s, w.xs[k], 0).x;
        // A residual far smaller than the largest still gets a stem that shows.
        long height = std::lround(residuals[k] * scale.pixelsPerUnit);
        if (residuals[k] != 0 && std::labs(height) < minStem) height = residuals[k] > 0 ? minStem : -minStem;
        const int tip = scale.zeroY - static_cast<int>(height);
        image1.moveTo(x, scale.zeroY);
        image1.lineTo(x, tip);
        image1.fillRect({x - 2, tip - 2, x + 3, tip + 3});
    }

    // The caption on a white ground, so that it reads over the grid and the data.
    const std::string caption = residualCaption(scale);
    image1.setFontSize(9);
    image1.setFontColor(colors::red);
    image1.setBrushColor(colors::white);
    image1.fillRect({2, 2, 6 + image1.textWidth(caption), 4 + image1.textHeight(caption)});
    image1.textOut(4, 3, caption);
    if (scaleOut != nullptr) *scaleOut = scale;
    return true;
}

} // namespace ximo
