// Formula evaluation speed over 10,000 points in [-5, 5]: hand-written double C++, the
// compiled Program in batches and one point at a time, muparser's bytecode, and PARSE at
// every point. Prints ns per evaluation and the ratios to the hand-written function at the
// end (medians over --benchmark_repetitions).
#include "bench_report.h"
#include "expr/evaluator.h"
#include "expr/program.h"
#include "state/state.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <time.h>
#include <vector>

#ifdef XIMO_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// Sizes the grid and the batch buffers, and is the divisor that turns a pass into time per
// evaluation.
constexpr int points = 10000;
// The native function, the State and muparser all take their coefficients from here, so the ways
// work on the same values.
constexpr double a = 1.5, b = -2, c = 0.5, d = 3;
constexpr double pi = 3.141592653589793;

// Entry n must match case n of native() and is reported as F(n+1). A new entry also needs the
// loops over 8 formulas in SummaryAtExit and Registrar extended.
const std::array<const char*, 8> formulas = {"a*x^3+b*x^2+c*x+d",
                                             "sin(p*x)/x",
                                             "sqrt(abs(x))*cos(3*x)",
                                             "exp(-x^2/2)/sqrt(2*p)",
                                             "ln(x^2+1)",
                                             "tan(x)",
                                             "x^2-2",
                                             "sin(x)^2+cos(x)^2"};

double native(int n, double x) {
    switch (n) {
    case 0:
        return a * x * x * x + b * x * x + c * x + d;
    case 1:
        return std::sin(pi * x) / x;
    case 2:
        return std::sqrt(std::fabs(x)) * std::cos(3 * x);
    case 3:
        // The minus binds to the first x, which still gives -(x*x)/2: x = 2 yields exp(-2).
        return std::exp(-x * x / 2) / std::sqrt(2 * pi);
    case 4:
        return std::log(x * x + 1);
    case 5:
        return std::tan(x);
    case 6:
        return x * x - 2;
    default:
        return std::sin(x) * std::sin(x) + std::cos(x) * std::cos(x);
    }
}

// The points lie 0.001 apart from -4.9995 to 4.9995; i = 4999 and i = 5000 give -0.0005 and
// 0.0005, on either side of zero.
std::vector<double> grid() {
    std::vector<double> xs(points);
    // Offset by half a step so that no point is exactly 0 (sin(p*x)/x).
    for (int i = 0; i < points; ++i)
        xs[static_cast<std::size_t>(i)] = -5 + 10.0 * (i + 0.5) / points;
    return xs;
}

struct SummaryAtExit {
    SummaryAtExit() { report::runs(); } // the results must outlive this object
    ~SummaryAtExit() {
        // The native time is the divisor of each ratio, so a run that filtered out its first
        // formula prints no table.
        if (report::runs().find("eval/native/F1") == report::runs().end()) return;
        // The order matters: index 0 is the divisor, and the indices 1 to 4 are used by number in
        // the means below. The names must match those built in Registrar.
        const char* const ways[] = {"native", "batch", "compiled", "muparser", "parse"};
        std::printf("\n%-4s %10s %10s %10s %10s %10s   %s\n", "", "native ns", "batch ns", "scalar ns",
                    "muparser", "parse ns", "ratios to native: batch scalar muparser parse");
        double logSum[5] = {};
        int n = 0;
        double worstBatch = 0;
        for (int f = 1; f <= 8; ++f) {
            double ns[5];
            for (int w = 0; w < 5; ++w)
                ns[w] = report::median(std::string("eval/") + ways[w] + "/F" + std::to_string(f));
            std::printf("F%-3d %10.2f %10.2f %10.2f %10.2f %10.1f   %8.2f %8.2f %8.2f %8.1f\n", f, ns[0],
                        ns[1], ns[2], ns[3], ns[4], ns[1] / ns[0], ns[2] / ns[0], ns[3] / ns[0],
                        ns[4] / ns[0]);
            // median() gives NaN for a way that did not run, and NaN > 0 is false. Such a formula
            // still has its row printed but stays out of the means.
            bool all = true;
            for (double v : ns)
                all = all && v > 0;
            if (!all) continue;
            for (int w = 1; w < 5; ++w)
                logSum[w] += std::log(ns[w] / ns[0]);
            worstBatch = std::max(worstBatch, ns[1] / ns[0]);
            ++n;
        }
        if (n == 0) return;
        // Averaging logarithms gives the geometric mean: ratios 2 and 8 give exp((ln 2 + ln 8) /
        // 2) = 4.
        auto mean = [&](int w) { return std::exp(logSum[w] / n); };
        std::printf("geometric mean of ratios to native: batch %.2f (goal <= 2.0, worst %.2f, goal <= 3), "
                    "scalar %.2f, "
                    "muparser %.2f, parse %.1f\n",
                    mean(1), worstBatch, mean(2), mean(3), mean(4));
        // Subtracting two log sums cancels the native time: parse at 200 times native and batch at
        // 2 times gives 100.
        std::printf("parse / batch %.0f (goal >= 100), parse / scalar %.0f, batch / muparser %.2f\n",
                    std::exp((logSum[4] - logSum[1]) / n), std::exp((logSum[4] - logSum[2]) / n),
                    std::exp((logSum[1] - logSum[3]) / n));
    }
} summaryAtExit;

// CPU time of this thread: the machine may be shared.
double cpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// body(xs) evaluates every point and returns their sum.
template <class Body> void measureAll(benchmark::State& state, const std::string& name, Body body) {
    const std::vector<double> xs = grid();
    double t0 = cpuNow();
    for (auto _ : state)
        benchmark::DoNotOptimize(body(xs));
    double t1 = cpuNow();
    // One iteration is a pass over the whole grid, so 2 iterations count as 20,000 evaluations.
    double evals = static_cast<double>(state.iterations()) * points;
    state.SetItemsProcessed(static_cast<std::int64_t>(evals));
    // The inverted rate is seconds per evaluation: 20,000 evaluations in 0.0001 s give 5e-9.
    state.counters["ns/eval"] =
        benchmark::Counter(evals, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The check avoids dividing by zero. Short sizing runs are recorded too; median() later keeps
    // just those with the largest iteration count.
    if (state.iterations() > 0)
        report::record(name, static_cast<std::int64_t>(state.iterations()), (t1 - t0) / evals);
}

// body(x) evaluates one point.
template <class Body> void measure(benchmark::State& state, const std::string& name, Body body) {
    // Summing uses every result, so the compiler cannot drop the calls as dead code.
    measureAll(state, name, [&](const std::vector<double>& xs) {
        double sum = 0;
        for (double x : xs)
            sum += body(x);
        return sum;
    });
}

ximo::State parameters() {
    ximo::State s;
    s.A = a;
    s.B = b;
    s.C = c;
    s.D = d;
    return s;
}

void parseWay(benchmark::State& state, int n, const std::string& name) {
    ximo::State s = parameters();
    ximo::Evaluator ev(s);
    // The string is built once, outside the timing; PARSE still receives the formula as text at
    // each point.
    const std::string f = formulas[static_cast<std::size_t>(n)];
    measure(state, name, [&](double x) {
        s.X = x;
        return ev.PARSE(f, x);
    });
}

void compiledWay(benchmark::State& state, int n, const std::string& name) {
    ximo::State s = parameters();
    ximo::Evaluator ev(s);
    // Compiling happens before measure(), so the figure covers running the program only.
    const ximo::Program program(formulas[static_cast<std::size_t>(n)]);
    measure(state, name, [&](double x) {
        // run() takes no x, so the point reaches the program through the state.
        s.X = x;
        return ev.run(program);
    });
}

void batchWay(benchmark::State& state, int n, const std::string& name) {
    ximo::State s = parameters();
    const ximo::Program program(formulas[static_cast<std::size_t>(n)]);
    // Both buffers are allocated once and reused by each pass, which keeps allocation out of the
    // timing.
    std::vector<double> ys(points);
    std::vector<std::uint8_t> failed(points);
    measureAll(state, name, [&](const std::vector<double>& xs) {
        // 'X' names the variable that runs over xs, so s.X is not set here.
        program.runBatch(s, 'X', xs, ys, failed);
        double sum = 0;
        for (double y : ys)
            sum += y;
        return sum;
    });
}

void nativeWay(benchmark::State& state, int n, const std::string& name) {
    measure(state, name, [&](double x) {
        // Making x opaque hinders the compiler from combining work across points, so this stays a
        // one-point-at-a-time baseline.
        benchmark::DoNotOptimize(x);
        return native(n, x);
    });
}

#ifdef XIMO_HAVE_MUPARSER
void muparserWay(benchmark::State& state, int n, const std::string& name) {
    // The parser keeps the addresses of these variables, so they must outlive it; assigning x is
    // enough for the next Eval() to see the new point.
    double x = 0, av = a, bv = b, cv = c, dv = d;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("a", &av);
    parser.DefineVar("b", &bv);
    parser.DefineVar("c", &cv);
    parser.DefineVar("d", &dv);
    parser.DefineConst("p", pi);
    parser.SetExpr(formulas[static_cast<std::size_t>(n)]);
    // Done ahead of measure() so that parsing the text is not timed.
    parser.Eval(); // builds the bytecode
    measure(state, name, [&](double v) {
        x = v;
        return parser.Eval();
    });
}
#endif

struct Registrar {
    // Runs during static initialisation, so the benchmarks are registered before main() starts
    // them.
    Registrar() {
        for (int n = 0; n < 8; ++n) {
            std::string suffix = "/F" + std::to_string(n + 1);
            auto reg = [&](const std::string& way, void (*fn)(benchmark::State&, int, const std::string&)) {
                // For n = 0 and "native" this is "eval/native/F1", the key the summary looks up.
                std::string name = "eval/" + way + suffix;
                // Captured by value, because the lambda runs long after this constructor has
                // returned.
                benchmark::RegisterBenchmark(name.c_str(), [fn, n, name](benchmark::State& st) {
                    fn(st, n, name);
                })->Unit(benchmark::kMicrosecond);
            };
            reg("native", nativeWay);
            reg("batch", batchWay);
            reg("compiled", compiledWay);
#ifdef XIMO_HAVE_MUPARSER
            reg("muparser", muparserWay);
#endif
            reg("parse", parseWay);
        }
    }
} registrar;

} // namespace
