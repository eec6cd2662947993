// The parameter sliders.
#include "graph/sliders.h"

#include "graph/mode_curve.h"
#include "plot/captions.h"
#include "plot/ticks.h"
#include "settings/convert.h"
#include "settings/settings.h"
#include "text/number_text.h"

#include <cmath>

namespace ximo {

namespace {

// A field's number, rounded half to even and kept within the bound limit.
std::optional<std::int32_t> roundedField(Evaluator& ev, const std::string& text) {
    if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
    double v = std::nan("");
    CONVERT(ev, text, v);
    if (!std::isfinite(v)) return std::nullopt;
    const double limit = sliderBoundLimit;
    return static_cast<std::int32_t>(roundHalfEven(std::fmin(std::fmax(v, -limit), limit)));
}

double& parameter(State& s, int row) {
    switch (row) {
    case 0:
        return s.A;
    case 1:
        return s.B;
    case 2:
        return s.C;
    default:
        return s.D;
    }
}

} // namespace

void eraseSliderPlot(const State& s, Canvas& image1) {
    image1.setBrushColor(s.PCOLOR);
    image1.setBrushStyle(BrushStyle::Solid);
    image1.setPenColor(s.PCOLOR);
    image1.rectangle({0, 0, image1.width(), image1.height()});
    drawGrid(s, image1);
    AXES(s, image1);
    TICK(s, PlotSurfaces{nullptr, &image1});
}

std::optional<std::int32_t> sliderStartBound(Evaluator& ev, const std::string& startText) {
    return roundedField(ev, startText);
}

SliderEndRule sliderEndBound(Evaluator& ev, const std::string& startText, const std::string& endText) {
    const auto end = roundedField(ev, endText);
    const auto start = roundedField(ev, startText);
    if (!end || !start) return {};
    if (*end > *start) return {*end, std::nullopt};
    // round(start + 1) for the text and round(start) + 1 for the bound differ only for a
    // start that ends in a half.
    double startValue = std::nan("");
    CONVERT(ev, startText, startValue);
    const double limit = sliderBoundLimit;
    const auto textBound = roundHalfEven(std::fmin(std::fmax(startValue, -limit), limit) + 1);
    return {*start + 1, std::to_string(textBound)};
}

std::string sliderFieldText(std::int32_t bound) {
    return intText(bound, 3);
}

SliderStepResult slideParameter(State& s, Evaluator& ev, int row, std::int32_t value, bool erase,
                                const PlotSurfaces& surfaces, PlotHost& host) {
    const double p = value;
    parameter(s, row) = p;
    s.ANIM = true;
    s.DRAWSPEED = 0;
    s.DRAWING = true;
    host.pump();
    if (erase && surfaces.image1 != nullptr) {
        // The plot area back to PCOLOR with its frame, axes and ticks.
        eraseSliderPlot(s, *surfaces.image1);
        FRAME(s, surfaces);
        TICK(s, PlotSurfaces{surfaces.window}); // the tick numbers' colour
        if (surfaces.drawn != nullptr) surfaces.drawn->clear(PlotClearing::SliderErase);
        host.pump();
    }
    WalkEnd walked;
    // The integration mode has no sliders: its curve comes with figures that a slider step does not redraw.
    if (surfaces.image1 != nullptr && s.CHOICE != modes::integrals) {
        ModeCurveOptions options;
        options.record = surfaces.drawn;
        walked = drawModeCurve(s, ev, *surfaces.image1, host, options).walked;
    }
    if (s.CHOICE >= modes::rectangular && s.CHOICE <= modes::data) {
        recordDrawnFormula(s);
        // A curve is on the plot now: a new background draws it again.
        s.GRAPHDRAWN = true;
    }
    host.pump();
    s.PAR[static_cast<std::size_t>(row)] = p;
    s.ANIM = false;
    s.DRAWING = false;
    return {parameterLabel(row, p), walked};
}

} // namespace ximo
