// ximo seq: the function value list of a sequence Draw of f at whole numbers.
#include "app/batch_support.h"
#include "app/commands.h"
#include "plot/curve_walks.h"

#include <cmath>

namespace ximo::cli {

// Lists the values of f at whole numbers. The range, bounds and formula go into the run's state,
// EVALUATESEQ walks them, and run.walked makes the exit code from the walk's end.
int runSeq(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("seq", words, {"--from", "--to", "--miny", "--maxy"}, out, err);
    const int code = run.start("FORMULA [--from -5] [--to 5] [--miny -5] [--maxy 5]", 1);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = modes::rectangular;
    if (!run.number("--from", s.DMINX) || !run.number("--to", s.DMAXX) || !run.number("--miny", s.MINY) ||
        !run.number("--maxy", s.MAXY))
        return 1;
    s.SFUNC = run.args.positional[0];
    if (!run.rootIndex(s.SFUNC)) return 2;
    // The check uses the rounded start and a step of 1: --from -4.6 is checked from -5.
    if (!run.ordered(s.DMINX, s.DMAXX) || !run.walkRange(std::nearbyint(s.DMINX), s.DMAXX, 1)) return 1;
    return run.walked(
        run.walk([&](Canvas& canvas, PlotHost& host) { return EVALUATESEQ(s, run.ev, canvas, host, {}); }),
        s.SFUNC);
}

} // namespace ximo::cli
