// ximo polar: the function value list of a polar Draw of r = f(t).
#include "app/batch_support.h"
#include "app/commands.h"
#include "plot/curve_walks.h"

namespace ximo::cli {

// Lists the points that a walk along r = f(t) passes through. The options and the formula are
// stored in the run's state, from which EVALUATEPN works, so they are all set before the walk
// starts. run.walked then turns the way the walk ended into the exit code.
int runPolar(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("polar", words, {"--from", "--to", "--step", "--miny", "--maxy"}, out, err);
    const int code = run.start("FORMULA [--from 0] [--to 6.3] [--step 0.1] [--miny -5] [--maxy 5]", 1);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = modes::polar;
    if (!run.number("--from", s.MINT) || !run.number("--to", s.MAXT) || !run.number("--step", s.STEP) ||
        !run.number("--miny", s.MINY) || !run.number("--maxy", s.MAXY))
        return 1;
    s.SFUNC = run.args.positional[0];
    // Comes before the range checks, so a command line wrong in both exits with 2, not 1.
    if (!run.rootIndex(s.SFUNC)) return 2;
    if (!run.ordered(s.MINT, s.MAXT) || !run.walkRange(s.MINT, s.MAXT, s.STEP)) return 1;
    return run.walked(
        run.walk([&](Canvas& canvas, PlotHost& host) { return EVALUATEPN(s, run.ev, canvas, host); }),
        s.SFUNC);
}

} // namespace ximo::cli
