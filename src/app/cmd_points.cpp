// ximo points: the zeros, extrema and inflection points of y = f(x) on a range, and the
// intersections with a second curve.
#include "app/batch_support.h"
#include "app/commands.h"
#include "calculus/points_of_interest.h"
#include "expr/program.h"
#include "text/number_text.h"

#include <cmath>
#include <string>

namespace ximo::cli {

namespace {

// Finds the notable points of one curve, or of one curve and its crossings with a second, and
// lists them by kind and position. The options give a range and a column count, from which one
// grid is made; both searches run over that same grid with the same state. The formulas have their
// root index taken out before they are compiled into Programs, and the compiled forms are what the
// searches evaluate. Crossings are merged into the first curve's points before the lines are
// formatted.
constexpr const char* usage =
    "FORMULA [FORMULA2] [--from -5] [--to 5] [--columns 1000]\n"
    "Lists the zeros, maxima, minima, inflection points and the y-intercept of y = FORMULA\n"
    "from --from to --to, and with FORMULA2 the intersections of the two curves, one point a\n"
    "line: its kind, x and y. They are found on a grid of --columns steps (one a pixel) and\n"
    "refined; poles, jumps and holes are never points.\n"
    "Exit codes: 0 points listed (or none found); 1 unusable command line, option value, or\n"
    "two formulas for one curve; 2 syntax error in a formula; 3 no value anywhere in the range.";

/// x or y as listed: eight decimals, and 0 for what rounds to 0 either side.
std::string coordinate(double v) {
    // Anything below half a unit of the eighth decimal is replaced by plain 0, which also drops
    // its sign: -3e-9 would otherwise be listed as a negative zero.
    return fixedText(std::fabs(v) < 0.5e-8 ? 0.0 : v, 15, 8);
}

} // namespace

int runPoints(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    BatchRun run("points", words, {"--from", "--to", "--columns"}, out, err);
    // The expected count follows what was given: two arguments are measured against 2, while none
    // or three are measured against 1 and so do not match.
    const std::size_t formulas = run.args.positional.size() == 2 ? 2 : 1;
    const int code = run.start({usage, formulas, "no formula given (see ximo points --help)",
                                "give one formula, or two for their intersections (see ximo points --help)"});
    if (code >= 0) return code;
    State& s = run.s;
    double from = s.DMINX, to = s.DMAXX, columns = 1000;
    if (!run.number("--from", from) || !run.number("--to", to) || !run.number("--columns", columns) ||
        !run.ordered(from, to))
        return 1;
    // The negated range test also refuses a NaN, and the comparison with the rounded value refuses
    // a fraction such as 2.5. Both must pass before the cast to size_t for the grid.
    if (!(columns >= 1 && columns <= 100000) || columns != std::nearbyint(columns))
        return run.fail("option --columns needs a whole number from 1 to 100000", 1);
    // Equal ends, such as --from 2 --to 2, stop here, since they leave no width to divide into
    // columns.
    if (!(from < to)) return run.fail("the range needs --from below --to", 1);
    std::vector<std::string> texts = run.args.positional;
    // The loop takes a reference because rootIndex rewrites the text; the rewritten texts are the
    // ones compiled and quoted in errors.
    for (std::string& f : texts)
        if (!run.rootIndex(f)) return 2;
    const Program f(texts[0]);
    if (f.tokenError()) return run.formulaError({}, texts[0]);
    // Filled only when a second formula was given; from here on, whether g holds a value decides
    // if crossings are sought.
    std::optional<Program> g;
    if (texts.size() == 2) {
        g.emplace(texts[1]);
        if (g->tokenError()) return run.formulaError({}, texts[1]);
    }
    const std::vector<double> grid = evenGrid(from, to, static_cast<std::size_t>(columns));
    if (grid.empty()) return run.fail("the range from --from to --to is not usable", 1);
    // Only the first formula is searched for zeros, extrema and the like; the second contributes
    // nothing but its crossings.
    PointsOfInterest found = pointsOfInterest(f, s, grid);
    if (!found.ok) return run.fail(found.failure, 3);
    if (g) {
        const PointsOfInterest crossing = intersectionsOf(f, *g, s, grid);
        // Exits with 1 rather than 3, as the help text lists two formulas for one curve among the
        // command line errors.
        if (!crossing.ok) return run.fail(crossing.failure, 1);
        found.points.insert(found.points.end(), crossing.points.begin(), crossing.points.end());
        // The sort is stable, so where a crossing has the same x as a point of the first curve,
        // the curve's own point stays ahead of it.
        std::stable_sort(found.points.begin(), found.points.end(),
                         [](const PointOfInterest& a, const PointOfInterest& b) { return a.x < b.x; });
    }
    std::vector<std::string> lines;
    for (const PointOfInterest& p : found.points) {
        std::string kind = pointKindName(p.kind);
        // Pads the kind to 12 characters so the coordinates line up; a longer name would be cut.
        kind.resize(12, ' ');
        lines.push_back(kind + coordinate(p.x) + coordinate(p.y));
    }
    if (lines.empty())
        lines.push_back("No points found from " + generalText(from, 6) + " to " + generalText(to, 6) + ".");
    return run.print(lines);
}

} // namespace ximo::cli
