// One slider step as the windows draw it: rectangular mode, a*x^2 over 10,001 points,
// through the QPainter canvas and the Qt plot host on the offscreen platform. Prints the
// milliseconds per step and the ratio to one frame at 60 frames per second.
#include "expr/evaluator.h"
#include "platform/QPainterCanvas.h"
#include "platform/QtPlotHost.h"
#include "plot/curve_walks.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"
#include "state/state.h"

#include "bench_report.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace ximo;

// One application for every window benchmark; never destroyed, as Qt's own globals may
// be gone at exit.
void application() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "ximo_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

struct SliderReport {
    SliderReport() { report::runs(); } // the results must outlive this object
    ~SliderReport() {
        const double ms = report::median("draw/slider_step"), cpu = report::median("draw/slider_step/cpu");
        if (ms > 0)
            std::printf("\ndraw/slider_step: %.2f ms per step (median, wall clock; %.2f ms CPU), %.2f of a 60 fps "
                        "frame (goal: below 1, 16 ms)\n",
                        ms, cpu, ms / 16.0);
    }
} sliderReport;

// The step of a spin edit: full speed, erase the plot area, redraw its decorations, then
// the curve without value lines.
void BM_SliderStep(benchmark::State& bench) {
    application();
    State s;
    s.CHOICE = '1';
    const PlotLayout layout = SECOND(s, 995, 587);
    QPainterCanvas window(995, 587), image1(layout.image1.width(), layout.image1.height());
    PlotSurfaces surfaces;
    surfaces.window = &window;
    surfaces.image1 = &image1;
    s.SFUNC = "a*x^2";
    s.DMINX = -5;
    s.DMAXX = 5;
    s.STEP = 0.001; // 10,001 points
    Evaluator ev(s);
    QtPlotHost host(s);
    int a = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = report::threadCpuMs();
    for (auto _ : bench) {
        s.A = a = (a + 1) % 11 - 5;
        s.ANIM = true;
        s.DRAWSPEED = 0;
        s.DRAWING = true;
        host.pump();
        image1.setBrushColor(s.PCOLOR);
        image1.setBrushStyle(BrushStyle::Solid);
        image1.rectangle({0, 0, image1.width(), image1.height()});
        FRAME(s, surfaces);
        AXES(s, image1);
        TICK(s, surfaces);
        host.pump();
        EVALUATEFN(s, ev, image1, host);
        host.pump();
        benchmark::DoNotOptimize(image1.image().constBits());
        s.ANIM = false;
        s.DRAWING = false;
    }
    const std::chrono::duration<double, std::milli> total = std::chrono::steady_clock::now() - t0;
    const double cpu = report::threadCpuMs() - cpu0;
    const auto n = static_cast<std::int64_t>(bench.iterations());
    if (n > 0) {
        report::record("draw/slider_step", n, total.count() / static_cast<double>(n));
        report::record("draw/slider_step/cpu", n, cpu / static_cast<double>(n));
    }
}

BENCHMARK(BM_SliderStep)->Name("draw/slider_step")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

