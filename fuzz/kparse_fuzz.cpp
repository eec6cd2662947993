// KPARSE on any text and any index: it must end, report through its flags and give 0 on
// an error; the compiled form agrees with it.
#include "expr/evaluator.h"
#include "expr/program.h"
#include "fuzz_input.h"
#include "state/variables.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The values are read from the end of the input: 12 zero bytes make every one zero, the
// form of the formula seeds (fuzz/CMakeLists.txt, scripts/fuzz).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ximo::fuzz::FuzzInput in(data, size);
    ximo::Variables vars;
    vars.K = in.integral<std::int32_t>();
    vars.ROOTN = in.anyDouble();
    const std::string term = in.rest();
    if (term.empty()) return 0;

    ximo::Evaluator ev(vars);
    const double v = ev.KPARSE(term, vars.K);
    if ((ev.TOKENERROR || ev.MATHERROR) && std::bit_cast<std::uint64_t>(v) != 0) {
        std::fprintf(stderr, "KPARSE gave %a with an error flag\n", v);
        std::abort();
    }
    const bool token = ev.TOKENERROR, math = ev.MATHERROR;
    const ximo::Program program(term);
    const double run = ev.run(program);
    if (ev.TOKENERROR != token || ev.MATHERROR != math ||
        std::bit_cast<std::uint64_t>(run) != std::bit_cast<std::uint64_t>(v)) {
        std::fprintf(stderr, "KPARSE %a (token %d, math %d) but the compiled form %a (token %d, math %d)\n",
                     v, token, math, run, ev.TOKENERROR, ev.MATHERROR);
        std::abort();
    }
    return 0;
}
