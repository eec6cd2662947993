// PARSE against the compiled form: for any formula and any variable values both give the
// same double, bit for bit, and the same TOKENERROR and MATHERROR.
#include "expr/evaluator.h"
#include "expr/program.h"
#include "state/variables.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Either a plain value or any bits at all (NaNs and infinities included).
double value(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return std::bit_cast<double>(in.ConsumeIntegral<std::uint64_t>());
    static const double plain[] = {0,     1,    -1,    0.5,    2,   3,  -3,
                                   1e-10, 1e10, 1e300, -1e300, 200, 88, 3.141592653589793};
    return plain[in.ConsumeIntegralInRange<std::size_t>(0, std::size(plain) - 1)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    ximo::Variables vars;
    vars.X = value(in);
    vars.T = value(in);
    vars.K = in.ConsumeIntegral<std::int32_t>();
    for (double* p : {&vars.A, &vars.B, &vars.C, &vars.D, &vars.E, &vars.F, &vars.ROOTN})
        *p = value(in);
    const std::string formula = in.ConsumeRemainingBytesAsString();
    if (formula.empty()) return 0; // no caller passes an empty formula

    ximo::Evaluator ev(vars);
    const double parsed = ev.PARSE(formula, vars.X);
    const bool parsedToken = ev.TOKENERROR, parsedMath = ev.MATHERROR;
    const ximo::Program program(formula);
    const double run = ev.run(program);
    if (ev.TOKENERROR != parsedToken || ev.MATHERROR != parsedMath ||
        std::bit_cast<std::uint64_t>(run) != std::bit_cast<std::uint64_t>(parsed)) {
        std::fprintf(stderr, "PARSE %a (token %d, math %d) but the compiled form %a (token %d, math %d)\n",
                     parsed, parsedToken, parsedMath, run, ev.TOKENERROR, ev.MATHERROR);
        std::abort();
    }
    return 0;
}
