// Zeros of a function of one variable from GSL's bracketing Brent solver.
#pragma once

#include "numeric/rule_comparison.h"

#include <optional>

namespace ximo {

/// A zero of f between lo and hi, where f(lo) and f(hi) have opposite signs, by GSL's Brent
/// solver (gsl_root_fsolver_brent) until the bracket is narrower than tolerance (absolute)
/// or 1e-15 of the point (relative). Nothing when f gives a value that is not finite at a
/// point it tries, the ends do not bracket a sign change, or it does not settle in 200 steps.
std::optional<double> brentZero(const RealFunction& f, double lo, double hi, double tolerance);

} // namespace ximo
