// Drawing a graph as the graph window does, with no window.
#include "ui/qt/QOffscreenGraph.h"

#include "calculus/calculus_plot.h"
#include "datatable/data_plot.h"
#include "graph/drawn_replay.h"
#include "graph/full_graph.h"
#include "graph/mode_curve.h"
#include "plot/plot_host.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"

namespace ximo {

// Runs in the window's order: mode start, empty plot with frame and ticks, drawing, composition. A
// replay excludes data and formula, but those two can both run, data first, onto the same plot and
// record. `s` is changed throughout, and the final composition reads it.
WalkEnd drawOffscreenGraph(State& s, Evaluator& ev, const OffscreenDraw& draw, OffscreenGraph& graph) {
    // Showing the window for the mode.
    s.GRAPHDRAWN = false;
    SECOND(s, draw.windowWidth, draw.windowHeight);
    startModeDefaults(s);
    graph.window.resize(draw.windowWidth, draw.windowHeight, s.PCOLOR);
    graph.window.setFontSize(s.FONTSIZE);
    // The plot lies within the frame: edges at 60 and 860 give a width of 798. The lower limit of
    // 1 keeps a collapsed frame from giving an empty or negative size.
    const int w = std::max(1, s.FRIGHT - s.FLEFT - 2), h = std::max(1, s.FLO - s.FHI - 2);
    graph.image1.resize(w, h, s.PCOLOR);
    clearPlotImage(s, graph.image1, &graph.window);
    FRAME(s, PlotSurfaces{&graph.window, nullptr, nullptr, nullptr, nullptr});
    PTICK(s, graph.window); // the window's paint

    PictureOnlyHost host(s);
    WalkEnd walked;
    s.DRAWSPEED = 0;
    if (draw.replay != nullptr) {
        // On a fresh canvas, as every replay starts: the tick marks take its first pen width.
        graph.image1.restart(w, h, s.PCOLOR);
        replayPlot(s, *draw.replay, graph.image1, pictureDrawer(draw.pictures), &drawCalculusEntry);
        // A copy, since the caller's record may be gone when the graph is repainted.
        graph.drawn = *draw.replay;
        s.GRAPHDRAWN = !graph.drawn.entries().empty();
    }
    if (draw.data != nullptr && draw.replay == nullptr) {
        s.DRAWING = true;
        s.GRAPHDRAWN = true;
        PLOTIT(*draw.data, graph.image1, host, s.XCOL, s.YCOL);
        s.DRAWING = false;
        DrawnEntry plotted;
        plotted.kind = DrawnKind::DataPlot;
        // Taken after PLOTIT, so the entry holds the state as the plot left it.
        plotted.state = drawnStateOf(s);
        plotted.points = dataPlotPoints(*draw.data, s.XCOL, s.YCOL);
        graph.drawn.add(std::move(plotted));
    }
    if (draw.drawFormula && draw.replay == nullptr) {
        s.GRAPHDRAWN = true;
        s.FUNCTIONCALLED = true;
        s.DRAWING = true;
        ModeCurveOptions options;
        options.sequence = draw.sequence;
        options.record = &graph.drawn;
        ModeCurveResult drawn = drawModeCurve(s, ev, graph.image1, host, options);
        walked = drawn.walked;
        // Assigned only when there are results; otherwise the caller's earlier labels stay.
        if (drawn.results) graph.results = *drawn.results;
        s.DRAWING = false;
    }

    // SAVETHEGRAPH.
    graph.lmap.resize(w + s.LMAPX, h + s.LMAPY);
    composeFullGraph(s, graph.lmap, graph.image1, graph.window);
    graph.picmap.setImage(graph.image1.image());
    return walked;
}

} // namespace ximo
