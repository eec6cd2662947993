// ximo newton: the Newton-Raphson list from a first approximation, or the basins of the zeros.
#include "app/batch_support.h"
#include "app/commands.h"
#include "numeric/newton.h"
#include "numeric/newton_basins.h"

#include <cmath>

namespace ximo::cli {

int runNewton(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("newton", words, {"--start", "--from", "--to", "--columns"}, out, err);
    const bool basins = takeFlag(run.args, "--basins");
    const int code =
        run.start("FORMULA --start X | FORMULA --basins [--from -5] [--to 5] [--columns 800]", 1);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = modes::rectangular;
    s.FIRSTNEWT = 0;
    double from = s.DMINX, to = s.DMAXX, columns = 800;
    if (basins) {
        if (!run.number("--from", from) || !run.number("--to", to) || !run.number("--columns", columns) ||
            !run.ordered(from, to))
            return 1;
        if (!(columns >= 1 && columns <= 100000) || columns != std::nearbyint(columns))
            return run.fail("option --columns needs a whole number from 1 to 100000", 1);
    } else if (!run.number("--start", s.FIRSTNEWT)) {
        return 1;
    }
    s.SFUNC = run.args.positional[0];
    if (!run.rootIndex(s.SFUNC)) return 2;
    // The iteration uses whatever the evaluator returns; a formula that does not parse
    // would only list zeros, so it is refused before.
    s.X = s.FIRSTNEWT;
    run.ev.PARSE(s.SFUNC, s.X);
    if (run.ev.TOKENERROR) return run.formulaError({}, s.SFUNC);
    if (basins)
        return run.print(
            basinLines(newtonBasins(s, run.ev, evenStarts(from, to, static_cast<std::int32_t>(columns)))));
    return run.print(NEWT(s, run.ev, s.FIRSTNEWT));
}

} // namespace ximo::cli
