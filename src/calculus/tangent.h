// Tangent, normal and secant of y = f(x) at a point, with their equations as the readout
// shows them.
#pragma once

#include <limits>
#include <string>

namespace ximo {

class Program;
struct Variables;

/// The equation of the line y = slope·x + intercept with four decimals, the pointer
/// readout's format: "y = 2.0000x − 1.0000" (a minus sign U+2212 between the terms and
/// before a negative slope), "y = 3.0000" for a slope that prints as 0, "y = 2.0000x" for an
/// intercept that prints as 0.
std::string lineEquation(double slope, double intercept);
/// v with the equations' four decimals and minus sign: "−1.0000", "0.0000" for a value
/// that rounds to 0 either side.
std::string readoutNumber(double v);
/// The vertical line through x: "x = 1.0000".
std::string verticalEquation(double x);

/// The tangent of y = f(x) at x, from the exact derivative, and the normal (perpendicular
/// through the same point; vertical where the tangent is horizontal).
struct TangentLine {
    bool ok = false;
    std::string failure; // one line, when !ok
    double x = 0, y = 0;
    double slope = 0, intercept = 0;
    std::string equation;
    bool normalVertical = false; // the tangent is horizontal: the normal is x = x0
    double normalSlope = 0, normalIntercept = 0;
    std::string normalEquation;
};

/// The tangent at x of the formula in X (parameters from vars). Fails where f has no value
/// or no derivative (a jump, a corner, a vertical tangent).
TangentLine tangentAt(const Program& f, const Variables& vars, double x);

/// The secant through (x, f(x)) and (x + h, f(x + h)), its slope the difference quotient
/// (f(x + h) - f(x)) / h, beside the exact derivative at x: as h goes to 0 the quotient
/// goes to the derivative and the secant turns into the tangent.
struct SecantLine {
    bool ok = false;
    std::string failure; // one line, when !ok
    double x = 0, h = 0, y = 0, yh = 0;
    double quotient = 0, intercept = 0;
    std::string equation;
    bool hasDerivative = false; // f'(x) exists
    double derivative = 0;
};

/// The secant at x with step h. Fails for h = 0 or not finite, for x + h outside from..to
/// (the window; unbounded by default) and where f has no value at x or x + h.
SecantLine secantAt(const Program& f, const Variables& vars, double x, double h,
                    double from = -std::numeric_limits<double>::infinity(),
                    double to = std::numeric_limits<double>::infinity());

} // namespace ximo
