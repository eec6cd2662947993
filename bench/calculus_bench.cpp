// Calculus on the curves: a derivative curve of 10,001 points against the plain curve, through
// the batch kernel alone and as a drawn walk (the aim: within 2x), f'' likewise, and the points of interest
// of a table of curves over a 1000-pixel window (the aim: under 16 ms for the table). Prints the ratios and
// the table's time at the end (medians over --benchmark_repetitions).
#include "bench_report.h"
#include "calculus/points_of_interest.h"
#include "expr/evaluator.h"
#include "expr/program.h"
#include "plot/curve_walks.h"
#include "plot/null_canvas.h"
#include "plot/plot_host.h"
#include "state/state.h"
#include "state/variables.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t points = 10001;

const std::array<const char*, 6> curves = {
    "x^3-3*x", "sin(x)/x", "tan(x)", "exp(-x^2/2)*cos(3*x)", "sqrt(abs(x))+ln(x^2+1)", "x^x"};

const std::array<const char*, 8> poiCurves = {"x^3-3*x", "x^2",      "sin(x)/x",  "tan(x)",
                                              "1/x",     "abs(x)-1", "x^4-2*x^2", "exp(-x^2)*sin(3*x)"};

std::vector<double> walkGrid() {
    std::vector<double> xs(points);
    for (std::size_t i = 0; i < points; ++i)
        xs[i] = -5 + 10.0 * static_cast<double>(i) / static_cast<double>(points - 1);
    return xs;
}

// order 0: the plain curve (runBatch); 1, 2: f', f''.
void walk(benchmark::State& state) {
    const auto formula = static_cast<std::size_t>(state.range(0));
    const auto order = static_cast<int>(state.range(1));
    const ximo::Program p(curves[formula]);
    const ximo::Variables vars;
    const std::vector<double> xs = walkGrid();
    std::vector<double> out(points);
    std::vector<std::uint8_t> none(points);
    const double t0 = report::threadCpuMs();
    for (auto _ : state) {
        if (order == 0)
            p.runBatch(vars, 'X', xs, out, none);
        else
            p.runDerivativeBatch(vars, 'X',
                                 order == 1 ? ximo::DerivativeOrder::first : ximo::DerivativeOrder::second,
                                 xs, out, none);
        benchmark::DoNotOptimize(out.data());
    }
    const double t1 = report::threadCpuMs();
    report::record("walk/" + std::to_string(order) + "/" + std::to_string(formula),
                   static_cast<std::int64_t>(state.iterations()),
                   (t1 - t0) * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(points));
    state.SetLabel(curves[formula]);
}
BENCHMARK(walk)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// A host without a window: no events, no pauses, the value lines are formatted and dropped.
class DiscardingHost : public ximo::PlotHost {
  public:
    explicit DiscardingHost(const ximo::State& s) : m_state(&s) {}
    bool pump() override { return m_state->DRAWING; }
    void delay(int) override {}
    void appendValue(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void clearValues() override {}

  private:
    const ximo::State* m_state;
};

// The drawn walk of 10,001 points over [-5, 5], value lines and all: the curve (order 0)
// by EVALUATEFN, f' and f'' by walkDerivative.
void drawnWalk(benchmark::State& state) {
    const auto formula = static_cast<std::size_t>(state.range(0));
    const auto order = static_cast<int>(state.range(1));
    const double t0 = report::threadCpuMs();
    for (auto _ : state) {
        ximo::State s;
        s.CHOICE = '1';
        s.FLEFT = 119, s.FHI = 59, s.FRIGHT = 716, s.FLO = 441;
        s.SFUNC = curves[formula];
        s.DMINX = -5;
        s.DMAXX = 5;
        s.STEP = 0.001;
        s.DRAWSPEED = 0;
        s.DRAWING = true;
        ximo::Evaluator ev(s);
        ximo::NullCanvas canvas;
        DiscardingHost host(s);
        if (order == 0)
            ximo::EVALUATEFN(s, ev, canvas, host);
        else
            ximo::walkDerivative(s, ev, canvas, host,
                                 order == 1 ? ximo::DerivativeOrder::first : ximo::DerivativeOrder::second);
    }
    const double t1 = report::threadCpuMs();
    report::record("drawn/" + std::to_string(order) + "/" + std::to_string(formula),
                   static_cast<std::int64_t>(state.iterations()),
                   (t1 - t0) * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(points));
    state.SetLabel(curves[formula]);
}
BENCHMARK(drawnWalk)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

// Every curve of the table once, one grid value per pixel of a 1000-pixel window.
void pointsOfInterestTable(benchmark::State& state) {
    std::vector<ximo::Program> programs;
    for (const char* f : poiCurves)
        programs.emplace_back(f);
    const ximo::Variables vars;
    const std::vector<double> grid = ximo::evenGrid(-5, 5.01, 1000);
    const double t0 = report::threadCpuMs();
    for (auto _ : state)
        for (const ximo::Program& p : programs)
            benchmark::DoNotOptimize(ximo::pointsOfInterest(p, vars, grid).points.size());
    const double t1 = report::threadCpuMs();
    report::record("poi", static_cast<std::int64_t>(state.iterations()),
                   (t1 - t0) / static_cast<double>(state.iterations()));
}
BENCHMARK(pointsOfInterestTable)->Unit(benchmark::kMillisecond);

struct SummaryAtExit {
    SummaryAtExit() { report::runs(); } // the results must outlive this object
    ~SummaryAtExit() {
        if (report::runs().find("walk/0/0") == report::runs().end()) return;
        std::printf("\nDerivative walks of %zu points, ns per point and the ratio to the plain walk:\n",
                    points);
        for (std::size_t f = 0; f < curves.size(); ++f) {
            const double plain = report::median("walk/0/" + std::to_string(f));
            const double d1 = report::median("walk/1/" + std::to_string(f));
            const double d2 = report::median("walk/2/" + std::to_string(f));
            std::printf("  %-26s f %7.1f   f' %7.1f (%.2fx)   f'' %7.1f (%.2fx)\n", curves[f], plain, d1,
                        d1 / plain, d2, d2 / plain);
        }
        std::printf("The same as drawn walks (EVALUATEFN, walkDerivative) with their value lines:\n");
        for (std::size_t f = 0; f < curves.size(); ++f) {
            const double plain = report::median("drawn/0/" + std::to_string(f));
            const double d1 = report::median("drawn/1/" + std::to_string(f));
            const double d2 = report::median("drawn/2/" + std::to_string(f));
            std::printf("  %-26s f %7.1f   f' %7.1f (%.2fx)   f'' %7.1f (%.2fx)\n", curves[f], plain, d1,
                        d1 / plain, d2, d2 / plain);
        }
        const double poi = report::median("poi");
        if (poi == poi)
            std::printf("Points of interest of the %zu test curves on 1000 pixels: %.2f ms\n",
                        poiCurves.size(), poi);
    }
} summaryAtExit;

} // namespace
