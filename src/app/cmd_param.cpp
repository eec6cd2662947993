// ximo param: the function value list of a parametric Draw of x(t), y(t).
#include "app/batch_support.h"
#include "app/commands.h"
#include "plot/curve_walks.h"

namespace ximo::cli {

int runParam(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("param", words, {"--from", "--to", "--step", "--miny", "--maxy"}, out, err);
    const int code =
        run.start("XFORMULA YFORMULA [--from 0] [--to 6.3] [--step 0.1] [--miny -5] [--maxy 5]", 2);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = modes::parametric;
    if (!run.number("--from", s.MINT) || !run.number("--to", s.MAXT) || !run.number("--step", s.STEP) ||
        !run.number("--miny", s.MINY) || !run.number("--maxy", s.MAXY))
        return 1;
    s.XFUNC = run.args.positional[0];
    s.YFUNC = run.args.positional[1];
    if (!run.ordered(s.MINT, s.MAXT) || !run.walkRange(s.MINT, s.MAXT, s.STEP)) return 1;
    const WalkEnd end =
        run.walk([&](Canvas& canvas, PlotHost& host) { return EVALUATEPAR(s, run.ev, canvas, host); });
    if (const int code = run.walked(end, s.YFUNC)) return code;
    // The window does not notice a bad x(t) (its points are drawn at x = 0); the
    // command prints the same list and then reports the formula.
    s.T = s.MINT;
    run.ev.PARSE(s.XFUNC, s.T);
    if (run.ev.TOKENERROR) return run.formulaError({}, s.XFUNC);
    return 0;
}

} // namespace ximo::cli
