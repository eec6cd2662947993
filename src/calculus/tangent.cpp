// Tangent, normal and secant lines of y = f(x) and their equations.
#include "calculus/tangent.h"

#include "expr/evaluator.h"
#include "expr/program.h"
#include "state/variables.h"
#include "text/number_text.h"

#include <cmath>

namespace ximo {

namespace {

// Builds the lines through points of a curve, as numbers and as printable equations. tangentAt and
// secantAt check their input, take value and derivative from the Jet of f, and compute slope and
// intercept; a failed check returns at once with ok still false and a one-line reason. Their
// equations go through the same rounding helper, so text and sign agree on what reads as 0.
constexpr int decimals = 4;             // the pointer readout's %6.4f
constexpr const char* minus = "\u2212"; // the minus sign of the equations

/// |v| in the readout's decimals, and whether that text reads as 0.
std::string magnitude(double v, bool& zero) {
    const std::string text = fixedText(std::fabs(v), 0, decimals, lowerWords);
    // Judged on the printed text, not on v: 0.00003 prints as 0.0000 and so counts as zero.
    zero = text.find_first_not_of("0.") == std::string::npos;
    return text;
}

/// The value as the equations print it: a minus sign unless it reads as 0.
std::string signedText(double v) {
    bool zero = false;
    const std::string text = magnitude(v, zero);
    return (v < 0 && !zero) ? minus + text : text;
}

} // namespace

std::string lineEquation(double slope, double intercept) {
    bool flat = false, through0 = false;
    const std::string m = magnitude(slope, flat);
    const std::string c = magnitude(intercept, through0);
    // The intercept is the only term left, so it carries its own sign.
    if (flat) return "y = " + signedText(intercept);
    std::string text = "y = " + std::string(slope < 0 ? minus : "") + m + "x";
    // The intercept's sign becomes the operator, which is why c holds no sign: slope -0.5 and
    // intercept 3 give "y = −0.5000x + 3.0000".
    if (!through0) text += std::string(intercept < 0 ? " " + std::string(minus) + " " : " + ") + c;
    return text;
}

std::string readoutNumber(double v) {
    return signedText(v);
}

std::string verticalEquation(double x) {
    return "x = " + signedText(x);
}

TangentLine tangentAt(const Program& f, const Variables& vars, double x) {
    TangentLine t;
    t.x = x;
    if (f.tokenError()) {
        t.failure = "The formula does not parse.";
        return t;
    }
    if (!std::isfinite(x)) {
        t.failure = "The point of the tangent is not a finite number.";
        return t;
    }
    const Jet j = f.derivativesAt(vars, 'X', x);
    if (!j.hasValue) {
        t.failure = "The function has no value at x = " + signedText(x) + ".";
        return t;
    }
    if (!j.hasFirst) {
        t.failure = "The function has no derivative at x = " + signedText(x) +
                    " (a jump, a corner or a vertical tangent).";
        return t;
    }
    t.y = j.value;
    t.slope = j.first;
    t.intercept = t.y - t.slope * x;
    t.equation = lineEquation(t.slope, t.intercept);
    // Compared exactly, unlike the printed text: a slope of 0.00001 prints as flat but still has a
    // normal, of slope -100000.
    if (t.slope == 0) {
        t.normalVertical = true;
        t.normalEquation = verticalEquation(x);
    } else {
        t.normalSlope = -1 / t.slope;
        t.normalIntercept = t.y - t.normalSlope * x;
        t.normalEquation = lineEquation(t.normalSlope, t.normalIntercept);
    }
    // A vertical normal leaves normalIntercept at 0, so the tangent alone decides. A slope such as
    // 1e-310 overflows -1 / slope, and the result is refused.
    t.ok = std::isfinite(t.intercept) && std::isfinite(t.normalIntercept);
    if (!t.ok) t.failure = "The tangent at x = " + signedText(x) + " is out of range.";
    return t;
}

SecantLine secantAt(const Program& f, const Variables& vars, double x, double h, double from, double to) {
    SecantLine s;
    s.x = x;
    s.h = h;
    if (f.tokenError()) {
        s.failure = "The formula does not parse.";
        return s;
    }
    if (h == 0 || !std::isfinite(h)) {
        s.failure = "The secant needs a step h other than 0.";
        return s;
    }
    const double xh = x + h;
    // The negated comparisons also refuse NaN. An infinite x would pass the unbounded default
    // window, hence its own test.
    if (!std::isfinite(x) || !(xh >= from && xh <= to) || !(x >= from && x <= to)) {
        s.failure = "The secant's points x and x + h must lie in the window.";
        return s;
    }
    const Jet j = f.derivativesAt(vars, 'X', x);
    const Jet k = f.derivativesAt(vars, 'X', xh);
    if (!j.hasValue || !k.hasValue) {
        // When both points lack a value, x is the one named.
        s.failure = "The function has no value at x = " + signedText(j.hasValue ? xh : x) + ".";
        return s;
    }
    s.y = j.value;
    s.yh = k.value;
    s.quotient = (s.yh - s.y) / (xh - x); // the step as x + h rounded it
    s.intercept = s.y - s.quotient * x;
    s.equation = lineEquation(s.quotient, s.intercept);
    // A missing derivative does not fail the secant; derivative counts only when hasDerivative is
    // set.
    s.hasDerivative = j.hasFirst;
    s.derivative = j.first;
    s.ok = std::isfinite(s.quotient) && std::isfinite(s.intercept);
    if (!s.ok) s.failure = "The secant is out of range.";
    return s;
}

} // namespace ximo
