// ximo series: the list and the sum of a series given by its k-th term.
#include "app/batch_support.h"
#include "app/commands.h"
#include "expr/excerpt.h"
#include "series/series_sum.h"

#include <cmath>

namespace ximo::cli {
namespace {

// An index option: a whole number of at least 0 (like the window's fields, which ignore others).
bool readIndex(BatchRun& run, const std::string& option, std::int32_t& target) {
    double v = target;
    if (!run.number(option, v)) return false;
    if (v != std::floor(v) || v < 0 || v > 2147483647.0) {
        run.fail("option " + option + " needs a whole number of at least 0, got '" +
                     excerpt(*run.text(option)) + "'",
                 1);
        return false;
    }
    target = static_cast<std::int32_t>(v);
    return true;
}

} // namespace

int runSeries(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("series", words, {"--from", "--to"}, out, err);
    const int code = run.start("TERM [--from 1] [--to 10]", 1);
    if (code >= 0) return code;
    State& s = run.s;
    std::int32_t from = s.KSTART, to = s.KEND;
    if (!readIndex(run, "--from", from) || !readIndex(run, "--to", to) || !run.ordered(from, to)) return 1;
    // The end field first, then the start field, with the fields' rules.
    s.KEND = to > 60000 ? 60000 : to < s.KSTART ? s.KSTART : to;
    s.KSTART = from > s.KEND ? s.KEND : from;
    s.SERIESFUNC = run.args.positional[0];
    if (!run.rootIndex(s.SERIESFUNC)) return 2;
    const SeriesResult result = EVALUATESFN(s, run.ev);
    if (result.SFUNCERROR) return run.formulaError(result.lines, s.SERIESFUNC);
    std::vector<std::string> lines = result.lines;
    lines.push_back(result.Label5);
    return run.print(lines);
}

} // namespace ximo::cli
