// The choice between compiled formulas and PARSE at every point, for the loops' callers.
#pragma once

namespace ximo {

/// How a loop evaluates its formula: compiled once and run per point (the normal way),
/// or parsed anew at every point with PARSE (for comparisons; same values and flags).
enum class FormulaForm { Compiled, Parsed };

} // namespace ximo
