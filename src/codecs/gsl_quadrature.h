// Reference integrals from GSL's adaptive Gauss-Kronrod quadrature.
#pragma once

#include "numeric/rule_comparison.h"

namespace ximo {

/// The integral of f over [a, b] by GSL's QAGS (adaptive 21-point Gauss-Kronrod with
/// extrapolation), aiming at a relative error of 1e-12, with GSL's error estimate. GSL's
/// own reason, in one line, when it cannot reach a trustworthy value (never an abort).
ReferenceIntegral gaussKronrodIntegral(const RealFunction& f, double a, double b);

} // namespace ximo
