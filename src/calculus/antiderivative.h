// The antiderivative F(x) = integral of f from a to x, by adaptive quadrature.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ximo {

class Program;
struct Variables;

/// F(x), or why there is none.
struct AntiderivativeValue {
    bool ok = false;
    double value = 0;
    std::string failure; // one line, when !ok
};

/// F(x) = the integral of the formula from a to x in its variable `sweep` ('X' or 'T'), the
/// other variables and the parameters from vars, by GSL's adaptive Gauss-Kronrod quadrature.
/// Fails (with GSL's reason) where f has no value on the way or the integral does not settle.
AntiderivativeValue antiderivativeAt(const Program& f, const Variables& vars, char sweep, double a, double x);

/// F at many values, as a walk asks for them: the integral is accumulated piece by piece
/// outward from a (each piece between neighbouring values, never from a each time), so a
/// walk costs one pass. results[i] = F(xs[i]) and noValue[i] = 0, or 0 and 1 where there is
/// none: once a piece fails, every value farther from a on that side has none. The spans
/// have one size; xs may come in any order.
void antiderivativeBatch(const Program& f, const Variables& vars, char sweep, double a,
                         std::span<const double> xs, std::span<double> results,
                         std::span<std::uint8_t> noValue);

} // namespace ximo
