// Drawing the plot again from its record.
#include "graph/drawn_replay.h"

#include "datatable/data_plot.h"
#include "expr/evaluator.h"
#include "graph/full_graph.h"
#include "graph/mode_curve.h"
#include "graph/sliders.h"
#include "plot/plot_host.h"
#include "plot/plot_surface.h"
#include "plot/rays.h"

namespace ximo {

// Rebuilds a plot by clearing the canvas in the way the record names, then passing its entries in
// order to the drawing routines or to the caller's callbacks. The entries share one working copy
// of the state, and each restores its own values into it before it is drawn.
void replayPlot(const State& s, const DrawnRecord& record, Canvas& image1, const PictureDrawer& pictures,
                const CalculusDrawer& calculus) {
    State w = s;
    // The plot was cleared before anything was drawn on it.
    w.GRAPHDRAWN = false;
    // GRAPHDRAWN is false at this point, so clearPlotImage draws the axes a second time.
    if (record.clearing() == PlotClearing::SliderErase)
        eraseSliderPlot(w, image1);
    else
        clearPlotImage(w, image1, nullptr);
    Evaluator ev(w);
    PictureOnlyHost host(w);
    const PlotSurfaces surfaces{nullptr, &image1, nullptr, nullptr, nullptr};
    int captionRow = 0;
    for (const DrawnEntry& e : record.entries()) {
        restoreDrawnState(e.state, w);
        // Set after the restore, so that no restored value overrides them. DRAWING is raised for
        // each entry because a curve walk skips its loop while it is false.
        w.DRAWSPEED = 0;
        w.DRAWING = true;
        w.GRAPHDRAWN = true;
        switch (e.kind) {
        case DrawnKind::ModeCurve: {
            ModeCurveOptions options;
            options.sequence = e.sequence;
            drawModeCurve(w, ev, image1, host, options);
            break;
        }
        case DrawnKind::VerticalLine:
            drawVerticalLine(w, surfaces, e.value);
            break;
        case DrawnKind::Ray:
            drawRay(w, surfaces, e.value);
            break;
        case DrawnKind::DataPlot:
            drawDataPoints(w, image1, host, e.points);
            break;
        case DrawnKind::Picture:
            if (pictures) pictures(e, image1);
            break;
        case DrawnKind::Derivative:
        case DrawnKind::SecondDerivative:
        case DrawnKind::Antiderivative:
        case DrawnKind::Tangent:
        case DrawnKind::Normal:
        case DrawnKind::Secant:
        case DrawnKind::Marks:
            if (calculus) calculus(w, e, image1, captionRow);
            // Counted even without a calculus drawer. The first derived entry gets row 0, the next
            // row 1.
            if (derivedFromCurve(e.kind)) ++captionRow;
            break;
        }
    }
}

} // namespace ximo
