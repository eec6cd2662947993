// Newton-Raphson iteration.
#include "numeric/newton.h"

#include "plot/formula.h"
#include "text/number_text.h"

namespace ximo {

namespace {

// Runs the Newton-Raphson iteration on SFUNC and writes it out as a text list. NEWT wraps the
// formula in a function that sets X before evaluating, hands it to newtonIterate, and collects one
// line per iterate through the callback. The outcome that comes back decides the closing verdict,
// with newtonEndText supplying the reason when a run stops short.
std::string iterateLine(std::int32_t n, double x, double fx) {
    return intText(n, 8) + " " + fixedText(x, 15, 8) + " " + fixedText(fx, 15, 8);
}

} // namespace

std::vector<std::string> NEWT(State& s, Evaluator& ev, double& x) {
    Formula formula(ev, s.SFUNC);
    auto f = [&](double at) {
        s.X = at;
        return formula();
    };
    std::vector<std::string> lines;
    s.X = x;
    lines.push_back(iterateLine(1, x, f(x)));
    std::int32_t n = 2;
    // f(next) is evaluated for the printed line and leaves X at the latest iterate. stopEarly
    // stays off, so iterates that are not finite are listed up to the limit too.
    const NewtonOutcome run =
        newtonIterate(f, x, [&](double next) { lines.push_back(iterateLine(n++, next, f(next))); });
    x = run.last;
    lines.emplace_back();
    lines.emplace_back();
    if (run.converged) {
        lines.push_back("    A zero is at X =  " + fixedText(run.last, 15, 8));
    } else {
        lines.push_back("  A zero couldn't be found after");
        lines.push_back("  1500 iterations.");
        // The lines above are the same whatever happened; a run that ended sooner says why.
        if (run.steps < newtonLimit - 1)
            lines.push_back("  (It stopped after " + std::to_string(run.steps) +
                            (run.steps == 1 ? " iteration: " : " iterations: ") + newtonEndText(run) + ".)");
    }
    return lines;
}

std::string newtonEndText(const NewtonOutcome& outcome) {
    switch (outcome.end) {
    case NewtonEnd::converged:
        return "a zero";
    case NewtonEnd::flat:
        return "the difference quotient was 0 at X = " + generalText(outcome.last, 10);
    case NewtonEnd::cycle:
        return "a cycle of period " + std::to_string(outcome.period);
    case NewtonEnd::overflow:
        return "the iterates left the number range";
    case NewtonEnd::limit:
        break;
    }
    return "the iteration limit";
}

} // namespace ximo
