// Newton-Raphson zeros of SFUNC with a forward difference quotient.
#pragma once

#include "expr/evaluator.h"
#include "state/state.h"

#include <string>
#include <vector>

namespace ximo {

/// Runs the iteration from x and returns the lines of the Newton-Raphson list: one
/// "%8d %15.8f %15.8f" line per iterate (the start value first), two empty lines and the
/// verdict. x is left at the last iterate; X is set. Formula errors do not stop it.
std::vector<std::string> NEWT(State& s, Evaluator& ev, double& x);

} // namespace ximo
