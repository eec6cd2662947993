// Newton basins: one run per pixel column of the strip.
#include "numeric/newton_basins.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ximo;

// x^3-x across 800 columns on [-2, 2], as the "Basins" strip of a wide plot runs it.
void BM_NewtonBasins800(benchmark::State& bench) {
    State s;
    s.SFUNC = "x^3-x";
    Evaluator ev(s);
    const std::vector<double> starts = evenStarts(-2, 2, 800);
    for (auto _ : bench) {
        const Basins b = newtonBasins(s, ev, starts);
        benchmark::DoNotOptimize(b.runs.data());
    }
    bench.counters["columns/s"] =
        benchmark::Counter(800.0 * static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_NewtonBasins800)->Name("newton/basins_800")->Unit(benchmark::kMillisecond);

} // namespace
