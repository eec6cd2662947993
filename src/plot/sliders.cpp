// The parameter sliders.
#include "plot/sliders.h"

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

// Step 3 of a slider step: the plot area back to PCOLOR with its frame, axes and ticks.
void erasePlotArea(const State& s, const PlotSurfaces& surfaces) {
    Canvas& image1 = *surfaces.image1;
    image1.setBrushColor(s.PCOLOR);
    image1.setBrushStyle(BrushStyle::Solid);
    image1.setPenColor(s.PCOLOR);
    image1.rectangle({0, 0, image1.width(), image1.height()});
    FRAME(s, surfaces);
    AXES(s, image1);
    TICK(s, surfaces);
}

} // namespace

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
        erasePlotArea(s, surfaces);
        host.pump();
    }
    WalkEnd walked;
    if (surfaces.image1 != nullptr) {
        Canvas& image1 = *surfaces.image1;
        switch (s.CHOICE) {
        case modes::rectangular:
        case modes::data:
            walked = EVALUATEFN(s, ev, image1, host);
            break;
        case modes::polar:
            walked = EVALUATEPN(s, ev, image1, host);
            break;
        case modes::parametric:
            walked = EVALUATEPAR(s, ev, image1, host);
            break;
        default:
            break;
        }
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
