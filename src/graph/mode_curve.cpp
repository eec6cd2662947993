// Drawing the curve of the current mode.
#include "graph/mode_curve.h"

#include "plot/null_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ximo {

// Draws the curve of the current mode by checking its range, running the walk that fits CHOICE,
// and adding an entry to the record if one is given. The same drawing code, run on a copied state
// and a null canvas, hands a recorded curve's points to a callback. DRAWING links the two:
// lowering it stops a walk.
std::optional<SequenceOptions> sequenceOptions(const PageStateFields& s) {
    if (!s.SEQUENCE) return std::nullopt;
    return SequenceOptions{s.SEQJOIN, s.SEQSYMBOL};
}

ModeCurveResult drawModeCurve(State& s, Evaluator& ev, Canvas& image1, PlotHost& host,
                              const ModeCurveOptions& options) {
    ModeCurveResult result;
    // Refused before any walk starts, so nothing is drawn or recorded and the reason travels in
    // walked.message.
    if (std::string why = modeCurveRefusal(s, options.sequence); !why.empty()) {
        result.walked.refused = true;
        result.walked.message = std::move(why);
        return result;
    }
    constexpr FormulaForm compiled = FormulaForm::Compiled;
    const CurvePointSink* drawn = options.drawn;
    switch (s.CHOICE) {
    case '1':
    case '4':
        result.walked = options.sequence
                            ? EVALUATESEQ(s, ev, image1, host, *options.sequence, compiled, drawn)
                            : EVALUATEFN(s, ev, image1, host, compiled, drawn);
        break;
    case '2':
        result.walked = EVALUATEPN(s, ev, image1, host, compiled, drawn);
        break;
    case '3':
        result.walked = EVALUATEPAR(s, ev, image1, host, compiled, drawn);
        break;
    case '5': {
        result.walked = EVALUATEFN(s, ev, image1, host, compiled, drawn);
        // Read before FILLRECT and the second pass, since DRAWING is raised again below.
        const bool cancelled = !s.DRAWING;
        const double reached = s.X; // where a cancelled walk stopped, before its next point
        // Leaving here skips the record entry as well as the figures.
        if (options.carryOn && !options.carryOn()) return result;
        result.results = FILLRECT(s, ev, image1);
        // The curve again, at once, over the figures; after a cancel only as far as the first
        // pass got. The drawing flag is raised for it, or the walk would skip its loop.
        const std::int32_t speed = s.DRAWSPEED;
        const double end = s.DMAXX;
        s.DRAWSPEED = 0;
        // With DMINX 0, DMAXX 10, STEP 0.5 and a stop at 3, the redraw ends at 2.5; the clamp
        // keeps the end within the window.
        if (cancelled) s.DMAXX = std::max(s.DMINX, std::min(end, reached - s.STEP));
        s.DRAWING = true;
        // The sink is not passed, so it gets the points of the first pass only.
        EVALUATEFN(s, ev, image1, host);
        s.DRAWING = !cancelled && s.DRAWING;
        s.DMAXX = end;
        s.DRAWSPEED = speed;
        break;
    }
    default:
        return result;
    }
    if (options.record != nullptr) {
        DrawnEntry entry;
        // Taken after DMAXX and DRAWSPEED are put back, so the shortened range of a cancelled
        // redraw is not recorded.
        entry.state = drawnStateOf(s);
        entry.sequence = options.sequence;
        options.record->add(std::move(entry));
    }
    return result;
}

std::string modeCurveRefusal(const State& s, const std::optional<SequenceOptions>& sequence) {
    switch (s.CHOICE) {
    case modes::rectangular:
    case modes::data:
        // A sequence is checked in steps of 1 from the rounded DMINX, so 0.6 counts from 1.
        return sequence ? walkRefusal(std::nearbyint(s.DMINX), s.DMAXX, 1)
                        : walkRefusal(s.DMINX, s.DMAXX, s.STEP);
    case modes::integrals:
        return walkRefusal(s.DMINX, s.DMAXX, s.STEP);
    case modes::polar:
    case modes::parametric:
        return walkRefusal(s.MINT, s.MAXT, s.STEP);
    default:
        return {};
    }
}

void walkPointsOf(const State& window, const DrawnEntry& e,
                  const std::function<bool(const CurvePoint&)>& each) {
    if (e.kind != DrawnKind::ModeCurve) return;
    State s = window;
    restoreDrawnState(e.state, s);
    // Raised after the restore, or the walk would skip its loop.
    s.DRAWING = true;
    Evaluator ev(s);
    NullCanvas canvas;
    PictureOnlyHost host(s);
    const CurvePointSink tell = [&](const CurvePoint& p) {
        if (!each(p)) s.DRAWING = false;
    };
    ModeCurveOptions options;
    options.sequence = e.sequence;
    options.carryOn = [] { return false; }; // the curve without the figures of mode '5'
    options.drawn = &tell;
    drawModeCurve(s, ev, canvas, host, options);
}

std::vector<CurvePoint> walkedPoints(const State& s, const DrawnEntry& e, std::size_t most) {
    std::vector<CurvePoint> points;
    // Needed because the callback below stores a point before it compares the count.
    if (most == 0) return points;
    walkPointsOf(s, e, [&](const CurvePoint& p) {
        points.push_back(p);
        return points.size() < most;
    });
    return points;
}

void startModeDefaults(State& s) {
    if (s.CHOICE != '4') return;
    s.SYMBOLTYPE = 1;
    s.JOINANS = false;
}

} // namespace ximo
