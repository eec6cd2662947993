// `ximo eval`: the value of one formula for given variables, as the function editor and
// PARSE would compute it.
#include "app/batch_support.h"
#include "app/commands.h"
#include "expr/excerpt.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

namespace ximo::cli {
namespace {

// Works out one formula at fixed variable values and prints the bare number. The options are read
// into the run's state first, then a root index written in the formula is taken out of it, and the
// rewritten text goes to PARSE or KPARSE. The evaluator reports trouble through its two error
// flags, which are read before anything is printed, so a failed run writes no value to out.
constexpr const char* usage =
    "[--x V] [--t V] [--k N] [--a V] [--b V] [--c V] [--d V] [--e V] [--f V]\n"
    "                 [--rootn V] FORMULA\n"
    "Prints the value of FORMULA for the given variables (all 0 unless given; ROOTN 1).\n"
    "Values are read like any numeric field, so formulas such as p/2 are accepted; they are\n"
    "read in the order x, t, k, a..f, rootn. With --k the formula is a series term (KPARSE).\n"
    "A root index written as nroot(x,3) is moved into ROOTN first, as in the function editor.\n"
    "Any argument that is not one of these options is the formula, even -x^2 or --3;\n"
    "-- ends the options, so every argument after it is the formula.\n"
    "Output: the value in the shortest text that reads back to the same number (inf, -inf, nan).\n"
    "Exit codes: 0 value printed; 1 unusable command line or option value; 2 syntax error\n"
    "in the formula; 3 math error (outside the domain, or a root index below 1).";

/// Shortest text that reads back to the same double; every NaN prints as "nan".
std::string shortest(double v) {
    // A NaN may carry a sign or payload that to_chars could spell out, such as "-nan", so it is
    // caught before the conversion.
    if (std::isnan(v)) return "nan";
    // The longest shortest form of a double has 24 characters (-2.2250738585072014e-308), so the
    // conversion cannot run out of room and ec needs no test.
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero; ptr marks the end of the text.
    return std::string(buf, ptr);
}

} // namespace

int runEval(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("eval", words, {"--x", "--t", "--k", "--a", "--b", "--c", "--d", "--e", "--f", "--rootn"},
                 out, err, Parameters::own);
    const int code = run.start({usage, 1, "no formula given (see ximo eval --help)",
                                "give the formula as one argument (see ximo eval --help)"});
    // A code of 0 or more ends the command with that exit status; a negative one means carry on.
    if (code >= 0) return code;
    State& s = run.s;
    double k = 0;
    if (!run.number("--x", s.X) || !run.number("--t", s.T) || !run.number("--k", k)) return 1;
    // The range is tested before the cast below, because converting a double outside the int32
    // range is undefined. The negated form also refuses a NaN, which fails both comparisons. 2.5
    // is refused because trunc gives 2, and 2147483648 because it is one above the maximum.
    // Without --k, k stays 0 and passes, so the option's text is dereferenced only when it exists.
    if (!(k >= std::numeric_limits<std::int32_t>::min() && k <= std::numeric_limits<std::int32_t>::max() &&
          k == std::trunc(k)))
        return run.fail("--k needs a whole number, not '" + excerpt(*run.text("--k")) + "'", 1);
    s.K = static_cast<std::int32_t>(k);
    if (!run.number("--a", s.A) || !run.number("--b", s.B) || !run.number("--c", s.C) ||
        !run.number("--d", s.D) || !run.number("--e", s.E) || !run.number("--f", s.F) ||
        !run.number("--rootn", s.ROOTN))
        return 1;

    // A copy, because rootIndex rewrites it. This runs after --rootn is read, so the 3 in
    // nroot(x,3) replaces the option's value.
    std::string formula = run.args.positional[0];
    if (!run.rootIndex(formula, 3)) return 3;

    // The presence of --k decides, not its value: --k 0 still evaluates a series term.
    const bool series = run.text("--k") != nullptr;
    const double v = series ? run.ev.KPARSE(formula, s.K) : run.ev.PARSE(formula, s.X);
    // Syntax is tested first, so a formula that raises both flags exits with 2, not 3.
    if (run.ev.TOKENERROR) return run.fail("syntax error in the formula '" + excerpt(formula) + "'", 2);
    if (run.ev.MATHERROR) return run.fail("math error: the formula is outside its domain here", 3);
    out << shortest(v) << "\n";
    return 0;
}

} // namespace ximo::cli
