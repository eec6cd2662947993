// ximo table: the function value list of a Draw of y = f(x), or of its derivative.
#include "app/batch_support.h"
#include "app/commands.h"
#include "expr/excerpt.h"
#include "plot/curve_walks.h"

namespace ximo::cli {

// Lists the values of f, or of its first or second derivative, over a range of x. Options and
// formula are stored in the run's state, the range and step are checked, and one of two walkers
// then goes over the same domain. Both hand their end to run.walked, which gives the exit code.
int runTable(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("table", words, {"--from", "--to", "--step", "--miny", "--maxy", "--derivative"}, out, err);
    const int code =
        run.start("FORMULA [--from -5] [--to 5] [--step 0.1] [--miny -5] [--maxy 5] [--derivative 1|2]", 1);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = modes::rectangular;
    if (!run.number("--from", s.DMINX) || !run.number("--to", s.DMAXX) || !run.number("--step", s.STEP) ||
        !run.number("--miny", s.MINY) || !run.number("--maxy", s.MAXY))
        return 1;
    DerivativeOrder order = DerivativeOrder::value;
    // Compared as text, so unlike the numeric options it takes no formula: "1.0" is refused.
    // Without the option the order stays at value.
    if (const std::string* d = run.text("--derivative")) {
        if (*d == "1")
            order = DerivativeOrder::first;
        else if (*d == "2")
            order = DerivativeOrder::second;
        else
            return run.fail("option --derivative needs 1 or 2, not '" + excerpt(*d) + "'", 1);
    }
    s.SFUNC = run.args.positional[0];
    if (!run.rootIndex(s.SFUNC)) return 2;
    if (!run.ordered(s.DMINX, s.DMAXX) || !run.walkRange(s.DMINX, s.DMAXX, s.STEP)) return 1;
    // The order is settled before the walk and does not change during it, so a list never mixes
    // values and slopes.
    return run.walked(run.walk([&](Canvas& canvas, PlotHost& host) {
        return order == DerivativeOrder::value ? EVALUATEFN(s, run.ev, canvas, host)
                                               : walkDerivative(s, run.ev, canvas, host, order);
    }),
                      s.SFUNC);
}

} // namespace ximo::cli
