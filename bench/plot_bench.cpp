// Plot walk and series speed, compiled formulas against PARSE at every point.
#include "plot/curve_walks.h"
#include "plot/null_canvas.h"
#include "series/series_sum.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ximo;

// A host without a window: no events, no pauses, the value lines are formatted and dropped.
class DiscardingHost : public PlotHost {
public:
    explicit DiscardingHost(const State& s) : m_state(&s) {}
    bool pump() override { return m_state->DRAWING; }
    void delay(int) override {}
    void appendValue(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void clearValues() override {}

private:
    const State* m_state;
};

void evaluateFnSinc(benchmark::State& bench, FormulaForm form) {
    std::size_t points = 0;
    for (auto _ : bench) {
        State s;
        s.CHOICE = '1';
        s.FLEFT = 119, s.FHI = 59, s.FRIGHT = 716, s.FLO = 441;
        s.SFUNC = "sin(p*x)/x";
        s.DMINX = -5;
        s.DMAXX = 5;
        s.STEP = 0.0001;
        s.DRAWSPEED = 0;
        s.DRAWING = true;
        Evaluator ev(s);
        NullCanvas canvas;
        DiscardingHost host(s);
        EVALUATEFN(s, ev, canvas, host, form);
        points += 100001;
    }
    bench.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}

void seriesInverseSquares(benchmark::State& bench, FormulaForm form) {
    std::size_t terms = 0;
    for (auto _ : bench) {
        State s;
        s.SERIESFUNC = "1/k^2";
        s.KSTART = 0;
        s.KEND = 60000;
        Evaluator ev(s);
        const SeriesResult r = EVALUATESFN(s, ev, form);
        benchmark::DoNotOptimize(r.sum);
        terms += 60001;
    }
    bench.counters["terms/s"] = benchmark::Counter(static_cast<double>(terms), benchmark::Counter::kIsRate);
}

void BM_EvaluateFnSincCompiled(benchmark::State& b) { evaluateFnSinc(b, FormulaForm::Compiled); }
void BM_EvaluateFnSincParsed(benchmark::State& b) { evaluateFnSinc(b, FormulaForm::Parsed); }
void BM_SeriesInverseSquaresCompiled(benchmark::State& b) { seriesInverseSquares(b, FormulaForm::Compiled); }
void BM_SeriesInverseSquaresParsed(benchmark::State& b) { seriesInverseSquares(b, FormulaForm::Parsed); }

BENCHMARK(BM_EvaluateFnSincCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFnSincParsed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesInverseSquaresCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesInverseSquaresParsed)->Unit(benchmark::kMillisecond);

} // namespace
