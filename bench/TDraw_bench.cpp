// One slider step as the windows draw it: rectangular mode, a*x^2 over 10,001 points,
// through the QPainter canvas and the Qt plot host on the offscreen platform. Prints the
// milliseconds per step and the ratio to one frame at 60 frames per second.
#include "expr/evaluator.h"
#include "graph/sliders.h"
#include "plot/drawn_record.h"
#include "plot/plot_surface.h"
#include "state/state.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QPainterCanvas.h"
#include "ui/qt/QtPlotHost.h"

#include "bench_report.h"
#include "offscreen_app.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace ximo;

const report::FrameReport sliderReport("draw/slider_step");

// One step of the sliders window: the value in, the plot erased and the curve redrawn at
// full speed through the QPainter canvas and the Qt plot host.
void BM_SliderStep(benchmark::State& bench) {
    ximo::bench::offscreenApplication();
    State s;
    s.CHOICE = '1';
    const PlotLayout layout = SECOND(s, 995, 587);
    QPainterCanvas window(995, 587), image1(layout.image1.width(), layout.image1.height());
    const PlotSurfaces surfaces{&window, &image1, nullptr, nullptr, nullptr};
    s.SFUNC = "a*x^2";
    s.DMINX = -5;
    s.DMAXX = 5;
    s.STEP = 0.001; // 10,001 points
    Evaluator ev(s);
    QtPlotHost host(s);
    std::int32_t a = 1;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = report::threadCpuMs();
    for (auto _ : bench) {
        const SliderStepResult step = slideParameter(s, ev, 0, a, true, surfaces, host);
        benchmark::DoNotOptimize(step.caption.data());
        benchmark::DoNotOptimize(image1.image().constBits());
        a = a == 5 ? -5 : a + 1;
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

// The plot a hi-DPI screen shows after a slider family drawn without Erase: the record of
// range(0) curves replayed at twice the size, as each repaint after a change asks for it.
void BM_SharpPlot(benchmark::State& bench) {
    ximo::bench::offscreenApplication();
    State s;
    s.CHOICE = '1';
    const PlotLayout layout = SECOND(s, 995, 587);
    QPainterCanvas window(995, 587), image1(layout.image1.width(), layout.image1.height());
    DrawnRecord drawn;
    const PlotSurfaces surfaces{&window, &image1, nullptr, nullptr, nullptr, &drawn};
    s.SFUNC = "a*x^2/10";
    Evaluator ev(s);
    QtPlotHost host(s);
    for (std::int64_t i = 0; i < bench.range(0); ++i)
        slideParameter(s, ev, 0, static_cast<std::int32_t>(i % 21 - 10), false, surfaces, host);
    for (auto _ : bench) {
        const QImage sharp = graphBitmap({s, image1, drawn, window}, {2, false, true});
        benchmark::DoNotOptimize(sharp.constBits());
    }
    bench.counters["entries"] = static_cast<double>(drawn.entries().size());
}

BENCHMARK(BM_SharpPlot)->Name("draw/sharp_plot")->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
