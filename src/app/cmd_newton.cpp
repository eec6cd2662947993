// ximo newton: the Newton-Raphson list from a first approximation.
#include "app/batch_support.h"
#include "app/commands.h"
#include "numeric/newton.h"

namespace ximo::cli {

int runNewton(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("newton", words, {"--start"}, out, err);
    const int code = run.start("FORMULA --start X", 1);
    if (code >= 0) return code;
    State& s = run.s;
    s.CHOICE = '1';
    s.FIRSTNEWT = 0;
    if (!run.number("--start", s.FIRSTNEWT)) return 1;
    s.SFUNC = run.args.positional[0];
    if (!run.rootIndex(s.SFUNC)) return 2;
    // The iteration uses whatever the evaluator returns; a formula that does not parse
    // would only list zeros, so it is refused before.
    s.X = s.FIRSTNEWT;
    run.ev.PARSE(s.SFUNC, s.X);
    if (run.ev.TOKENERROR) return run.formulaError({}, s.SFUNC);
    return run.print(NEWT(s, run.ev, s.FIRSTNEWT));
}

} // namespace ximo::cli
