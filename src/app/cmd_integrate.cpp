// ximo integrate: the integral results panel of a Draw in the integration mode.
#include "app/batch_support.h"
#include "app/commands.h"
#include "codecs/gsl_quadrature.h"
#include "expr/excerpt.h"
#include "numeric/integrals.h"
#include "numeric/method_prompts.h"
#include "numeric/rule_comparison.h"
#include "plot/null_canvas.h"

#include <cmath>
#include <cstdlib>

namespace ximo::cli {

int runIntegrate(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("integrate", words, {"--from", "--to", "--sub", "--method"}, out, err);
    const bool compare = takeFlag(run.args, "--compare");
    const int code =
        run.start("FORMULA [--from -5] [--to 5] [--sub 10] [--method left|right|mid|trapezoid|simpson]\n"
                  "       ximo integrate FORMULA --compare [--from -5] [--to 5] [--sub 10]",
                  1);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = modes::integrals;
    if (!run.number("--from", s.DMINX) || !run.number("--to", s.DMAXX)) return 1;
    if (!run.ordered(s.DMINX, s.DMAXX) || !run.integralOptions()) return 1;
    s.SFUNC = run.args.positional[0];
    if (!run.rootIndex(s.SFUNC)) return 2;
    // The integration figures take the evaluator's values as they come; the window catches
    // a formula that does not parse with the curve it draws first. Whether a formula parses
    // does not depend on x, so one evaluation tells without walking the curve.
    s.X = s.DMINX;
    run.ev.PARSE(s.SFUNC, s.X);
    if (run.ev.TOKENERROR) return run.formulaError({}, s.SFUNC);
    if (compare) {
        const auto table = compareRules(s, &gaussKronrodIntegral);
        if (!table) return run.fail("--compare needs a number of subintervals from 1 to 2000", 1);
        return run.print(comparisonLines(*table));
    }
    NullCanvas canvas;
    const IntegralLabels labels = FILLRECT(s, run.ev, canvas);
    return run.print(
        {"Integral Approx=" + labels.Label3, "Area Approx=" + labels.Label5, labels.Label6 + labels.Label7});
}

} // namespace ximo::cli
