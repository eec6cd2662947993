// One slider step as the sliders window runs it: a*x^2 in rectangular mode, 10,001 points,
// erased and redrawn through the QPainter canvas and the Qt plot host on the offscreen platform.
#include "offscreen_app.h"
#include "platform/QPainterCanvas.h"
#include "platform/QtPlotHost.h"
#include "plot/plot_surface.h"
#include "plot/sliders.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ximo;

void sliderStep(benchmark::State& bench) {
    ximo::bench::offscreenApplication();
    State s;
    s.CHOICE = '1';
    SECOND(s, 995, 587);
    s.SFUNC = "a*x^2";
    s.STEP = 0.001; // 10,001 points from -5 to 5
    Evaluator ev(s);
    QPainterCanvas window(995, 587);
    QPainterCanvas image1(s.FRIGHT - s.FLEFT - 2, s.FLO - s.FHI - 2);
    QtPlotHost host(s);
    const PlotSurfaces surfaces{&window, &image1, nullptr, nullptr, nullptr};
    std::int32_t a = 1;
    for (auto _ : bench) {
        const SliderStepResult step = slideParameter(s, ev, 0, a, true, surfaces, host);
        benchmark::DoNotOptimize(step.caption.data());
        a = a == 5 ? -5 : a + 1;
    }
    bench.counters["points/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()) * 10001, benchmark::Counter::kIsRate);
}

BENCHMARK(sliderStep)->Name("draw/slider_step")->Unit(benchmark::kMillisecond);

} // namespace
