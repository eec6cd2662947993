// Drawing the curve of the current mode.
#include "graph/mode_curve.h"

namespace ximo {

ModeCurveResult drawModeCurve(State& s, Evaluator& ev, Canvas& image1, PlotHost& host,
                              const ModeCurveOptions& options) {
    ModeCurveResult result;
    switch (s.CHOICE) {
    case '1':
    case '4':
        result.walked = options.sequence ? EVALUATESEQ(s, ev, image1, host, *options.sequence)
                                         : EVALUATEFN(s, ev, image1, host);
        break;
    case '2':
        result.walked = EVALUATEPN(s, ev, image1, host);
        break;
    case '3':
        result.walked = EVALUATEPAR(s, ev, image1, host);
        break;
    case '5': {
        result.walked = EVALUATEFN(s, ev, image1, host);
        if (options.carryOn && !options.carryOn()) return result;
        result.results = FILLRECT(s, ev, image1);
        // The curve again, at once, over the figures.
        const std::int32_t speed = s.DRAWSPEED;
        s.DRAWSPEED = 0;
        EVALUATEFN(s, ev, image1, host);
        s.DRAWSPEED = speed;
        break;
    }
    default:
        return result;
    }
    if (options.record != nullptr) {
        DrawnEntry entry;
        entry.state = drawnStateOf(s);
        entry.sequence = options.sequence;
        options.record->add(std::move(entry));
    }
    return result;
}

void startModeDefaults(State& s) {
    if (s.CHOICE != '4') return;
    s.SYMBOLTYPE = 1;
    s.JOINANS = false;
}

} // namespace ximo
