// Formula evaluation speed: PARSE at every point, the compiled Program, hand-written double
// C++ and muparser's bytecode, over 10,000 points in [-5, 5]. Prints ns per evaluation and
// the ratio to the hand-written function at the end.
#include "expr/evaluator.h"
#include "expr/program.h"
#include "state/state.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <time.h>
#include <vector>

#ifdef XIMO_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int points = 10000;
constexpr double a = 1.5, b = -2, c = 0.5, d = 3;
constexpr double pi = 3.141592653589793;

const std::array<const char*, 8> formulas = {
    "a*x^3+b*x^2+c*x+d", "sin(p*x)/x", "sqrt(abs(x))*cos(3*x)", "exp(-x^2/2)/sqrt(2*p)",
    "ln(x^2+1)",         "tan(x)",     "x^2-2",                 "sin(x)^2+cos(x)^2"};

double native(int n, double x) {
    switch (n) {
    case 0: return a * x * x * x + b * x * x + c * x + d;
    case 1: return std::sin(pi * x) / x;
    case 2: return std::sqrt(std::fabs(x)) * std::cos(3 * x);
    case 3: return std::exp(-x * x / 2) / std::sqrt(2 * pi);
    case 4: return std::log(x * x + 1);
    case 5: return std::tan(x);
    case 6: return x * x - 2;
    default: return std::sin(x) * std::sin(x) + std::cos(x) * std::cos(x);
    }
}

std::vector<double> grid() {
    std::vector<double> xs(points);
    // Offset by half a step so that no point is exactly 0 (sin(p*x)/x).
    for (int i = 0; i < points; ++i) xs[static_cast<std::size_t>(i)] = -5 + 10.0 * (i + 0.5) / points;
    return xs;
}

// ns per evaluation of the last run of each benchmark, for the summary table.
std::map<std::string, double>& results() {
    static std::map<std::string, double> r;
    return r;
}

struct SummaryAtExit {
    SummaryAtExit() { results(); } // the map must outlive this object
    ~SummaryAtExit() {
        if (results().empty()) return;
        std::printf("\n%-4s %12s %12s %12s %12s   %s\n", "", "native ns", "compiled ns", "muparser ns",
                    "parse ns", "ratios to native: compiled muparser parse");
        double gc = 0, gm = 0, gp = 0;
        int n = 0;
        for (int f = 1; f <= 8; ++f) {
            auto get = [&](const char* way) {
                auto it = results().find(std::string("eval/") + way + "/F" + std::to_string(f));
                return it == results().end() ? NAN : it->second;
            };
            double nat = get("native"), com = get("compiled"), mup = get("muparser"), par = get("parse");
            std::printf("F%-3d %12.2f %12.2f %12.2f %12.1f   %8.2f %8.2f %8.1f\n", f, nat, com, mup, par,
                        com / nat, mup / nat, par / nat);
            if (nat > 0 && com > 0 && mup > 0 && par > 0) {
                gc += std::log(com / nat);
                gm += std::log(mup / nat);
                gp += std::log(par / nat);
                ++n;
            }
        }
        if (n > 0)
            std::printf("geometric mean of ratios: compiled %.2f, muparser %.2f, parse %.1f; "
                        "parse/compiled %.0f, compiled/muparser %.2f\n",
                        std::exp(gc / n), std::exp(gm / n), std::exp(gp / n), std::exp((gp - gc) / n),
                        std::exp((gc - gm) / n));
    }
} summaryAtExit;

template <class Body>
void measure(benchmark::State& state, const std::string& name, Body body) {
    const std::vector<double> xs = grid();
    // CPU time of this thread: the machine may be shared.
    auto cpuNow = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
    };
    double t0 = cpuNow();
    for (auto _ : state) {
        double sum = 0;
        for (double x : xs) sum += body(x);
        benchmark::DoNotOptimize(sum);
    }
    double t1 = cpuNow();
    double evals = static_cast<double>(state.iterations()) * points;
    state.SetItemsProcessed(static_cast<std::int64_t>(evals));
    state.counters["ns/eval"] = benchmark::Counter(evals, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    results()[name] = (t1 - t0) / evals;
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
    const std::string f = formulas[static_cast<std::size_t>(n)];
    measure(state, name, [&](double x) {
        s.X = x;
        return ev.PARSE(f, x);
    });
}

void compiledWay(benchmark::State& state, int n, const std::string& name) {
    ximo::State s = parameters();
    ximo::Evaluator ev(s);
    const ximo::Program program(formulas[static_cast<std::size_t>(n)]);
    measure(state, name, [&](double x) {
        s.X = x;
        return ev.run(program);
    });
}

void nativeWay(benchmark::State& state, int n, const std::string& name) {
    measure(state, name, [&](double x) {
        benchmark::DoNotOptimize(x);
        return native(n, x);
    });
}

#ifdef XIMO_HAVE_MUPARSER
void muparserWay(benchmark::State& state, int n, const std::string& name) {
    double x = 0, av = a, bv = b, cv = c, dv = d;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("a", &av);
    parser.DefineVar("b", &bv);
    parser.DefineVar("c", &cv);
    parser.DefineVar("d", &dv);
    parser.DefineConst("p", pi);
    parser.SetExpr(formulas[static_cast<std::size_t>(n)]);
    parser.Eval(); // builds the bytecode
    measure(state, name, [&](double v) {
        x = v;
        return parser.Eval();
    });
}
#endif

struct Registrar {
    Registrar() {
        for (int n = 0; n < 8; ++n) {
            std::string suffix = "/F" + std::to_string(n + 1);
            auto reg = [&](const std::string& way, void (*fn)(benchmark::State&, int, const std::string&)) {
                std::string name = "eval/" + way + suffix;
                benchmark::RegisterBenchmark(name.c_str(), [fn, n, name](benchmark::State& st) { fn(st, n, name); })
                    ->Unit(benchmark::kMicrosecond);
            };
            reg("native", nativeWay);
            reg("compiled", compiledWay);
#ifdef XIMO_HAVE_MUPARSER
            reg("muparser", muparserWay);
#endif
            reg("parse", parseWay);
        }
    }
} registrar;

} // namespace
