// Plot walk, value list and series speed, compiled formulas against PARSE at every point.
#include "app/cli.h"
#include "bench_report.h"
#include "plot/curve_walks.h"
#include "plot/null_canvas.h"
#include "series/series_sum.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

namespace {

using namespace ximo;

// A host without a window: no events, no pauses, the value lines are formatted and dropped.
class DiscardingHost : public PlotHost {
  public:
    explicit DiscardingHost(const State& s) : m_state(&s) {}
    // Reports the flag that evaluateFnSinc sets before the walk; this host never clears it.
    bool pump() override { return m_state->DRAWING; }
    void delay(int) override {}
    void appendValue(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void clearValues() override {}

  private:
    // Borrowed, so the State must outlive the host. In evaluateFnSinc both are locals of one
    // iteration, with the State declared first and therefore destroyed last.
    const State* m_state;
};

// State, evaluator, canvas and host are built anew inside the timed loop, so no iteration inherits
// anything from the one before, and their setup counts in the measured time.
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
    // kIsRate divides the total by the measured seconds. Each iteration adds 100,001 points: 10 /
    // 0.0001 = 100,000 steps and the starting point.
    bench.counters["points/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}

// CPU milliseconds of this thread per iteration of the loop around body (the machine may be
// shared), recorded under name.
template <class Body> void timed(benchmark::State& bench, const std::string& name, Body body) {
    const double t0 = report::threadCpuMs();
    for (auto _ : bench)
        body();
    const double total = report::threadCpuMs() - t0;
    // The mean is recorded, so 500 ms over 10 iterations gives 50 ms. With no iterations nothing
    // is recorded, which also avoids a division by zero.
    if (bench.iterations() > 0)
        report::record(name, static_cast<std::int64_t>(bench.iterations()),
                       total / static_cast<double>(bench.iterations()));
}

// The name is the key under which PlotReport later looks up the median, so both must use the same
// string.
void seriesInverseSquares(benchmark::State& bench, FormulaForm form, const std::string& name) {
    timed(bench, name, [&] {
        State s;
        s.SERIESFUNC = "1/k^2";
        s.KSTART = 0;
        s.KEND = 60000;
        Evaluator ev(s);
        const SeriesResult r = EVALUATESFN(s, ev, form);
        benchmark::DoNotOptimize(r.sum);
    });
    // Both ends count: k from 0 to 60000 is 60,001 terms.
    bench.counters["terms/s"] =
        benchmark::Counter(static_cast<double>(bench.iterations()) * 60001, benchmark::Counter::kIsRate);
}

// The batch command in process: 100,001 value lines into a string.
void tableSquare(benchmark::State& bench) {
    // The streams are local to the body, so text does not pile up across iterations. The copy made
    // by out.str() is timed too.
    timed(bench, "table/x^2 --step 0.0001", [] {
        std::ostringstream out, err;
        const int code = cli::dispatch({"table", "x^2", "--step", "0.0001"}, out, err);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(out.str().size());
    });
}

struct PlotReport {
    PlotReport() { report::runs(); } // the results must outlive this object
    // Runs at program exit, once the benchmarks are done.
    ~PlotReport() {
        const double series = report::median("series/60001"), parsed = report::median("series/60001/parse");
        if (series > 0)
            std::printf("series/60001: %.2f ms CPU (median), PARSE at every term %.2f ms, ratio %.1f\n",
                        series, parsed, parsed / series);
        const double table = report::median("table/x^2 --step 0.0001");
        // Milliseconds times 1e6 are nanoseconds: 50 ms over 100,001 lines prints as 500 ns per
        // line.
        if (table > 0)
            std::printf("table/x^2 --step 0.0001: %.2f ms CPU (median) for 100,001 lines, %.0f ns per line\n",
                        table, table * 1e6 / 100001);
    }
} plotReport;

void BM_EvaluateFnSincCompiled(benchmark::State& b) {
    evaluateFnSinc(b, FormulaForm::Compiled);
}
void BM_EvaluateFnSincParsed(benchmark::State& b) {
    evaluateFnSinc(b, FormulaForm::Parsed);
}
void BM_Series(benchmark::State& b) {
    seriesInverseSquares(b, FormulaForm::Compiled, "series/60001");
}
void BM_SeriesParsed(benchmark::State& b) {
    seriesInverseSquares(b, FormulaForm::Parsed, "series/60001/parse");
}

BENCHMARK(BM_EvaluateFnSincCompiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateFnSincParsed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Series)->Name("series/60001")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesParsed)->Name("series/60001/parse")->Unit(benchmark::kMillisecond);
// UseRealTime makes the library go by wall-clock time here, while timed still records thread CPU
// time for the closing report.
BENCHMARK(tableSquare)->Name("table/x^2 --step 0.0001")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
