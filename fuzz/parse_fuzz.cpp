// PARSE against the compiled form and both builds of the batch kernel: for any formula and
// any variable values they give the same double, bit for bit, and the same TOKENERROR and
// MATHERROR. Two NaNs agree whatever their sign and payload (every NaN prints alike).
#include "expr/evaluator.h"
#include "expr/program.h"
#include "fuzz_input.h"
#include "state/variables.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Either a plain value or any bits at all (NaNs and infinities included).
double value(ximo::fuzz::FuzzInput& in) {
    if (in.boolean()) return std::bit_cast<double>(in.integral<std::uint64_t>());
    static const double plain[] = {0,     1,    -1,    0.5,    2,   3,  -3,
                                   1e-10, 1e10, 1e300, -1e300, 200, 88, 3.141592653589793};
    return plain[in.inRange<std::size_t>(0, std::size(plain) - 1)];
}

bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

[[noreturn]] void disagree(const char* what, double x, double expected, bool expectedToken, bool expectedMath,
                           double got, bool gotToken, bool gotMath) {
    std::fprintf(stderr, "at %a: PARSE %a (token %d, math %d) but %s %a (token %d, math %d)\n", x, expected,
                 expectedToken, expectedMath, what, got, gotToken, gotMath);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ximo::fuzz::FuzzInput in(data, size);
    ximo::Variables vars;
    vars.X = value(in);
    vars.T = value(in);
    vars.K = in.integral<std::int32_t>();
    for (double* p : {&vars.A, &vars.B, &vars.C, &vars.D, &vars.E, &vars.F, &vars.ROOTN})
        *p = value(in);

    // The batch sweeps one variable over a few values (a whole vector of lanes and a partial
    // one at most), now and then repeated to more than one block; the first value is the
    // one the variable already holds.
    static const char sweeps[] = {'X', 'T', 'K'};
    const char sweep = sweeps[in.inRange<std::size_t>(0, 2)];
    double* swept = sweep == 'X' ? &vars.X : sweep == 'T' ? &vars.T : nullptr;
    std::vector<double> values{swept ? *swept : vars.K};
    for (std::size_t n = in.inRange<std::size_t>(0, 4); n > 0; --n)
        values.push_back(swept ? value(in) : in.integral<std::int32_t>());
    const std::size_t distinct = values.size();
    if (in.inRange(0, 15) == 0)
        for (std::size_t i = 0; values.size() <= ximo::Program::blockSize; ++i)
            values.push_back(values[i]);

    const std::string formula = in.rest();
    if (formula.empty()) return 0; // no caller passes an empty formula

    const ximo::Program program(formula);
    struct Batch {
        const char* name;
        ximo::BatchKernel kernel;
        std::vector<double> results;
        std::vector<std::uint8_t> mathError;
    };
    std::vector<Batch> batches;
    batches.push_back({"the baseline batch kernel", ximo::BatchKernel::Baseline, {}, {}});
    if (ximo::avx2Available()) batches.push_back({"the AVX2 batch kernel", ximo::BatchKernel::Avx2, {}, {}});
    for (Batch& b : batches) {
        b.results.resize(values.size());
        b.mathError.resize(values.size());
        program.runBatch(vars, sweep, values, b.results, b.mathError, b.kernel);
    }

    // PARSE and run at each distinct value; a repeated value must give what its first
    // lane gave.
    ximo::Evaluator ev(vars);
    for (std::size_t i = 0; i < distinct; ++i) {
        if (swept)
            *swept = values[i];
        else
            vars.K = static_cast<std::int32_t>(values[i]);
        const double parsed = ev.PARSE(formula, vars.X);
        const bool token = ev.TOKENERROR, math = ev.MATHERROR;
        const double run = ev.run(program);
        if (ev.TOKENERROR != token || ev.MATHERROR != math || !same(run, parsed))
            disagree("the compiled form", values[i], parsed, token, math, run, ev.TOKENERROR, ev.MATHERROR);
        for (const Batch& b : batches)
            for (std::size_t lane = i; lane < values.size(); lane += distinct)
                if (program.tokenError() != token || (b.mathError[lane] != 0) != math ||
                    !same(b.results[lane], parsed))
                    disagree(b.name, values[lane], parsed, token, math, b.results[lane], program.tokenError(),
                             b.mathError[lane] != 0);
    }
    return 0;
}
