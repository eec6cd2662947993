// Number text speed: one value line of a y=f(x) list (x with 3 decimals, f(x) with 4), made as
// the curve walk makes it, against the printf route it replaced.
#include "text/number_text.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace ximo;

// The points of sin(p*x)/x over -5..5 by 0.001, as the walk lists them.
std::vector<std::pair<double, double>> sincPoints() {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i <= 10000; ++i) {
        const double x = -5 + i * 0.001;
        points.emplace_back(x, x == 0 ? 0.0 : std::sin(std::numbers::pi * x) / x);
    }
    return points;
}

// One iteration is one line.
void valueLines(benchmark::State& bench) {
    const auto points = sincPoints();
    std::size_t i = 0;
    for (auto _ : bench) {
        const auto& [x, v] = points[i];
        std::string line = fixedText(x, 10, 3) + " " + fixedText(v, 12, 4);
        benchmark::DoNotOptimize(line.data());
        if (++i == points.size()) i = 0;
    }
}
BENCHMARK(valueLines)->Name("text/value_lines");

void valueLinesPrintf(benchmark::State& bench) {
    const auto points = sincPoints();
    std::size_t i = 0;
    for (auto _ : bench) {
        const auto& [x, v] = points[i];
        char buf[64];
        const int n = std::snprintf(buf, sizeof buf, "%10.3f %12.4f", x, v);
        std::string line(buf, static_cast<std::size_t>(n));
        benchmark::DoNotOptimize(line.data());
        if (++i == points.size()) i = 0;
    }
}
BENCHMARK(valueLinesPrintf)->Name("text/value_lines_printf");

} // namespace
