// The table of the batch commands that need no display.
#include "app/commands.h"

#include <array>

namespace ximo::cli {

namespace {

// Ties each command name to its one-line description and the function that runs it. The rows are
// in alphabetical order of name, and the array takes its size from them, so a new command needs a
// runner declared in commands.h and a row here, with no count to update.
constexpr std::array all{
    Command{"data", "load a data file and print it as Save writes it", &runData},
    Command{"eval", "the value of a formula for given x, t, k and parameters", &runEval},
    Command{"integrate", "approximate a definite integral (rectangles, trapezoids, Simpson)", &runIntegrate},
    Command{"lesson", "check a lesson file and print what each page's window lists", &runLesson},
    Command{"newton", "the Newton-Raphson iterations for a zero of f(x), or the basins of its zeros",
            &runNewton},
    Command{"param", "the value list of the parametric curve x(t), y(t)", &runParam},
    Command{"points", "the zeros, extrema, inflection points and intersections of y = f(x) on a range",
            &runPoints},
    Command{"polar", "the value list of the polar curve r = f(t)", &runPolar},
    Command{"regress", "least-squares line of one data column on another", &runRegress},
    Command{"seq", "the value list of f plotted as a sequence", &runSeq},
    Command{"series", "the terms, running sums and sum of a series", &runSeries},
    Command{"stats", "descriptive statistics of a data file's columns", &runStats},
    Command{"table", "the value list of y = f(x) over a domain", &runTable},
    Command{"tangent", "the slope, tangent and normal of y = f(x) at a point, and a secant", &runTangent},
};

} // namespace

// The span refers to the constant array above, which lasts as long as the program, so callers may
// keep it without copying.
std::span<const Command> batchCommands() {
    return all;
}

} // namespace ximo::cli
