// ximo tangent: the slope of y = f(x) at a point, the tangent and normal there, and a secant.
#include "app/batch_support.h"
#include "app/commands.h"
#include "calculus/tangent.h"
#include "expr/program.h"

#include <string>

namespace ximo::cli {

namespace {

// Describes a curve at one point by its slope, tangent and normal, and on request sets a secant
// beside them. The formula is compiled once, and both tangentAt and secantAt evaluate that
// Program. The lines are collected first and printed together, so a failure at the point itself
// prints none of them.
constexpr const char* usage =
    "FORMULA --at X [--h H]\n"
    "Prints the point (X, f(X)), the exact slope f'(X), the tangent and the normal there, with\n"
    "four decimals; with --h also the secant through X and X + H with its difference\n"
    "quotient (f(X + H) - f(X)) / H beside the exact derivative.\n"
    "Exit codes: 0 printed; 1 unusable command line or option value (no --at, H = 0);\n"
    "2 syntax error in the formula; 3 no value or no derivative at X (or no value at X + H).";

} // namespace

int runTangent(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("tangent", words, {"--at", "--h"}, out, err);
    const int code = run.start(usage, 1);
    if (code >= 0) return code;
    State& s = run.s;
    double at = 0, h = 0;
    // Presence is tested apart from the value, because 0 is a valid point and also what at starts
    // with.
    if (run.text("--at") == nullptr) return run.fail("option --at is needed (see ximo tangent --help)", 1);
    if (!run.number("--at", at) || !run.number("--h", h)) return 1;
    const bool secant = run.text("--h") != nullptr;
    // H divides the difference quotient, so 0 is refused, but only when --h was given; without it
    // h is 0 as well.
    if (secant && h == 0) return run.fail("the secant needs --h other than 0", 1);
    std::string formula = run.args.positional[0];
    if (!run.rootIndex(formula)) return 2;
    const Program f(formula);
    if (f.tokenError()) return run.formulaError({}, formula);
    const TangentLine t = tangentAt(f, s, at);
    if (!t.ok) return run.fail(t.failure, 3);
    std::vector<std::string> lines{
        "Point: (" + readoutNumber(t.x) + ", " + readoutNumber(t.y) + ")",
        "Slope: " + readoutNumber(t.slope),
        "Tangent: " + t.equation,
        "Normal: " + t.normalEquation,
    };
    if (secant) {
        const SecantLine c = secantAt(f, s, at, h);
        if (!c.ok) {
            // The tangent is valid even if the secant is not, so its lines are printed before the
            // run fails with 3.
            run.print(lines);
            return run.fail(c.failure, 3);
        }
        lines.push_back("Secant (h = " + readoutNumber(h) + "): " + c.equation);
        // For x^2 at X = 1 with H = 0.5 the quotient is (2.25 - 1) / 0.5 = 2.5, beside a
        // derivative of 2.
        lines.push_back("Difference quotient: " + readoutNumber(c.quotient) + "  (derivative " +
                        readoutNumber(c.derivative) + ")");
    }
    return run.print(lines);
}

} // namespace ximo::cli
