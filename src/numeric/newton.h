// Newton-Raphson zeros of SFUNC with a forward difference quotient.
#pragma once

#include "expr/evaluator.h"
#include "state/state.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

/// The difference step of the quotient that stands in for the derivative.
constexpr double newtonStep = 0.0001;
/// Successive iterates closer than this (compared in extended precision) end a run.
constexpr long double newtonTolerance = 1e-9L;
/// A run makes at most newtonLimit - 1 steps (the start value is line 1 of its list).
constexpr std::int32_t newtonLimit = 1500;

/// Why a run ended.
enum class NewtonEnd {
    converged, // the step fell below the tolerance with a non-zero quotient
    flat,      // the difference quotient was exactly zero: the iterate stayed where it was
    cycle,     // an iterate repeated an earlier one exactly (stopEarly only)
    overflow,  // an iterate was not a finite number
    limit,     // the iteration limit was reached
};

/// How one run ended.
struct NewtonOutcome {
    double last = 0;        // the last iterate
    double lastDelta = 0;   // the last step, old minus new iterate
    bool converged = false; // the step fell below the tolerance with a non-zero quotient
    bool flat = false;      // the quotient was exactly zero
    std::int32_t steps = 0; // Newton steps made
    NewtonEnd end = NewtonEnd::limit;
    std::int32_t period = 0; // the cycle's length, for NewtonEnd::cycle
};

/// Why a run that found no zero ended, in a few words ("a cycle of period 2").
std::string newtonEndText(const NewtonOutcome& outcome);

/// One run of the iteration from x: f is evaluated at x and x + newtonStep, and a step
/// whose quotient is exactly zero leaves x where it is. onIterate(next) is called after
/// every step. With stopEarly the run ends as soon as it can no longer converge (an iterate
/// that is not finite, or one that repeats an earlier iterate exactly, so that the run
/// cycles): the outcome is the same as the full run's, only the steps made differ.
template <class F, class OnIterate>
NewtonOutcome newtonIterate(F&& f, double x, OnIterate&& onIterate, bool stopEarly = false) {
    NewtonOutcome out;
    std::int32_t i = 1;
    double d = 0;
    double seen = x; // Brent's cycle check: the iterate kept at the last power of two
    std::int32_t power = 1, since = 0;
    bool finite = true;
    for (;;) {
        const double f0 = f(x);
        const double f1 = f(x + newtonStep);
        double next = x;
        if (f1 - f0 == 0)
            out.flat = true;
        else
            next = x - f0 * newtonStep / (f1 - f0);
        onIterate(next);
        d = x - next;
        x = next;
        ++i;
        if (std::fabs(static_cast<long double>(d)) < newtonTolerance) break;
        finite = finite && std::isfinite(x);
        if (i >= newtonLimit) break;
        if (stopEarly) {
            if (!finite) break;
            if (x == seen) {
                out.end = NewtonEnd::cycle;
                out.period = since + 1;
                break;
            }
            if (++since == power) {
                seen = x;
                power *= 2;
                since = 0;
            }
        }
    }
    out.last = x;
    out.lastDelta = d;
    out.steps = i - 1;
    out.converged = std::fabs(static_cast<long double>(d)) < newtonTolerance && !out.flat;
    if (out.converged)
        out.end = NewtonEnd::converged;
    else if (out.flat)
        out.end = NewtonEnd::flat;
    else if (!finite)
        out.end = NewtonEnd::overflow;
    return out;
}

/// Runs the iteration from x and returns the lines of the Newton-Raphson list: one
/// "%8d %15.8f %15.8f" line per iterate (the start value first), two empty lines and the
/// verdict. x is left at the last iterate; X is set. Formula errors do not stop it.
std::vector<std::string> NEWT(State& s, Evaluator& ev, double& x);

} // namespace ximo
