// The sound of a curve: a 5-second sweep at 44.1 kHz, with and without walking the curve.
#include "plot/drawn_record.h"
#include "sound/curve_sound.h"
#include "sound/sweep.h"
#include "state/state.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace ximo;

DrawnEntry sineEntry(State& s) {
    s.CHOICE = modes::rectangular;
    s.SFUNC = "sin(3*x)*4";
    DrawnEntry e;
    e.state = drawnStateOf(s);
    return e;
}

// The walk and the sweep, as `ximo plot --audio` and "Play the Curve" make them.
void BM_SweepFiveSeconds(benchmark::State& bench) {
    State s;
    const DrawnEntry e = sineEntry(s);
    for (auto _ : bench) {
        const std::vector<std::int16_t> samples = sweepSamples(curveSound(s, e), 5);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(BM_SweepFiveSeconds)->Unit(benchmark::kMillisecond);

// The sweep alone, over a fine walk (a step of 0.001: ten thousand points).
void BM_SweepFiveSecondsFineWalk(benchmark::State& bench) {
    State s;
    s.STEP = 0.001;
    const DrawnEntry e = sineEntry(s);
    const SoundPath path = curveSound(s, e);
    for (auto _ : bench) {
        const std::vector<std::int16_t> samples = sweepSamples(path, 5);
        benchmark::DoNotOptimize(samples.data());
    }
}
BENCHMARK(BM_SweepFiveSecondsFineWalk)->Unit(benchmark::kMillisecond);

} // namespace
