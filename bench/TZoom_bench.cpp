// One pan step as the graph window draws it: a plot 1000 pixels wide holding three curves,
// the window moved by a few pixels as "Change Axes" moves it, the frame and tick numbers
// drawn again and every curve replayed from the record through the QPainter canvas and the
// batch evaluator, on the offscreen platform; once as the program starts, once for a projector
// (thick lines, large numbers, the grid at every tick, round ticks). Prints the milliseconds
// per step and the ratio to one frame at 60 frames per second.
#include "expr/evaluator.h"
#include "graph/drawn_replay.h"
#include "graph/zoom.h"
#include "plot/drawn_record.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"
#include "settings/view_options.h"
#include "state/state.h"
#include "ui/qt/QPainterCanvas.h"

#include "bench_report.h"
#include "offscreen_app.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace ximo;

const report::FrameReport panReport("draw/pan_step");
const report::FrameReport projectorReport("draw/pan_step/projector");

void panSteps(benchmark::State& bench, const char* name, const ViewOptions& view, bool roundTicks) {
    ximo::bench::offscreenApplication();
    State s;
    s.CHOICE = '1';
    s.view = view;
    s.roundTicks = roundTicks;
    // A graph window of 1670 pixels gives a plot 1000 pixels wide.
    const PlotLayout layout = SECOND(s, 1670, 900);
    QPainterCanvas window(1670, 900), image1(layout.image1.width(), layout.image1.height());
    DrawnRecord record;
    const std::pair<const char*, Color> curves[] = {{"sin(3*x)*exp(-x/5)", colors::blue},
                                                    {"x^3/20-x", colors::red},
                                                    {"sqrt(abs(x))*cos(x)", colors::green}};
    for (auto [formula, colour] : curves) {
        DrawnEntry e;
        s.SFUNC = formula;
        s.DCOLOR = colour;
        e.state = drawnStateOf(s);
        record.add(e);
    }
    // The steps of a drag, to the right and back.
    int step = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = report::threadCpuMs();
    for (auto _ : bench) {
        const int dx = (step++ / 50) % 2 == 0 ? 4 : -4;
        WorldWindow w = pannedByPixels(s, dx, 1);
        w.roundTicks = roundTicks;
        setWorldWindow(s, w, false, &record);
        window.setBrushColor(s.PCOLOR);
        window.fillRect({0, 0, window.width(), window.height()});
        FRAME(s, PlotSurfaces{&window, nullptr, nullptr, nullptr, nullptr});
        PTICK(s, window);
        replayPlot(s, record, image1);
        benchmark::DoNotOptimize(image1.image().constBits());
    }
    const std::chrono::duration<double, std::milli> total = std::chrono::steady_clock::now() - t0;
    const double cpu = report::threadCpuMs() - cpu0;
    const auto n = static_cast<std::int64_t>(bench.iterations());
    if (n > 0) {
        report::record(name, n, total.count() / static_cast<double>(n));
        report::record(std::string(name) + "/cpu", n, cpu / static_cast<double>(n));
    }
}

void BM_PanStep(benchmark::State& bench) {
    panSteps(bench, "draw/pan_step", ViewOptions{}, false);
}

void BM_PanStepProjector(benchmark::State& bench) {
    ViewOptions projector = projectorView(ViewOptions{});
    projector.majorGrid = projector.minorGrid = true;
    panSteps(bench, "draw/pan_step/projector", projector, true);
}

BENCHMARK(BM_PanStep)->Name("draw/pan_step")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PanStepProjector)->Name("draw/pan_step/projector")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
