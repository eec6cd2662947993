// The values a formula reads: its variables x, t and k, the parameters a..f and NROOT's index.
#pragma once

#include <cstdint>

namespace ximo {

/// The values a formula reads that a drawing keeps: the parameters and NROOT's index.
struct FormulaParameters {
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0; // formula parameters a..f (FIRST keeps them)
    double ROOTN = 1.0;                              // root index of NROOT

    friend bool operator==(const FormulaParameters&, const FormulaParameters&) = default;
};

/// What the formula language reads when it evaluates; the shared state holds one of these.
struct Variables : FormulaParameters {
    double X = 0;       // variable x
    double T = 0;       // variable t
    std::int32_t K = 0; // index k of a series

    friend bool operator==(const Variables&, const Variables&) = default;
};

} // namespace ximo
