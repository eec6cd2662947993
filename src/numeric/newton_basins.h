// Basins of attraction of the Newton-Raphson iteration: which zero each start value reaches.
#pragma once

#include "expr/evaluator.h"
#include "numeric/newton.h"
#include "plot/canvas.h"
#include "state/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

/// Start values that reach the same zero (or none), one after another.
struct BasinRun {
    double from = 0;
    double to = 0;
    std::int32_t zero = -1; // index into Basins::zeros; -1 for no convergence
    NewtonOutcome why;      // for no convergence: how the first run of the group ended
};

struct Basins {
    std::vector<double> zeros;         // ascending; zeros closer than the tolerance are one
    std::vector<std::int32_t> reached; // per start value: index into zeros, -1 for none
    std::vector<NewtonOutcome> ends;   // per start value: how its run ended
    std::vector<BasinRun> runs;
};

/// No zero: a start value whose run cycled, diverged, met a flat quotient or the limit.
constexpr std::int32_t noZero = -1;

/// Runs Newton-Raphson on SFUNC from every start value, with the iteration, tolerance and
/// limit of NEWT, and groups the start values by the zero they reach. X is left set.
Basins newtonBasins(State& s, Evaluator& ev, const std::vector<double>& starts);

/// columns start values from `from` to `to`, both included: i * (to - from) / (columns - 1) + from;
/// one column gives `from` alone, none for columns below 1.
std::vector<double> evenStarts(double from, double to, std::int32_t columns);

/// The batch listing: the zeros, then every run as "from to zero" ("none" and the reason for
/// no convergence: a flat difference quotient, a cycle of period k, leaving the number
/// range, the iteration limit).
std::vector<std::string> basinLines(const Basins& basins);

/// The colour of a zero's basin in the strip and legend; grey for noZero.
Color basinColor(std::int32_t zero);

/// Draws the basins as a strip along the bottom of Image1, pixel column i coloured by
/// basins.reached[i], and a legend of the zeros above its left end. Returns the rectangle
/// that holds both (the strip's when there is no legend).
Rect drawBasinStrip(const Basins& basins, Canvas& image1);

} // namespace ximo
