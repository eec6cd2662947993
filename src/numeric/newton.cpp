// Newton-Raphson iteration.
#include "numeric/newton.h"

#include "plot/formula.h"
#include "text/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace ximo {

namespace {

constexpr double step = 0.0001;
constexpr long double tolerance = 1e-9L;
constexpr std::int32_t lineLimit = 1500;

std::string iterateLine(std::int32_t n, double x, double fx) {
    return intText(n, 8) + " " + fixedText(x, 15, 8) + " " + fixedText(fx, 15, 8);
}

} // namespace

std::vector<std::string> NEWT(State& s, Evaluator& ev, double& x) {
    Formula formula(ev, s.SFUNC);
    // f at a point and one step to its right, in one batch: the next iterate's value
    // serves both its line and the next difference quotient.
    std::array<double, 2> at{}, fx{};
    std::array<std::uint8_t, 2> failed{};
    auto evaluatePair = [&](double v) {
        at = {v, v + step};
        formula.values(s, 'X', at, fx, failed);
        s.X = v;
        ev.MATHERROR = failed[0] != 0;
    };
    std::vector<std::string> lines;
    evaluatePair(x);
    lines.push_back(iterateLine(1, x, fx[0]));
    std::int32_t n = 2, i = 1;
    bool flat = false;
    double d = 0, next = x;
    for (;;) {
        const double f0 = fx[0];
        const double f1 = fx[1];
        if (f1 - f0 == 0) {
            next = x;
            flat = true;
        } else {
            next = x - f0 * step / (f1 - f0);
        }
        evaluatePair(next);
        lines.push_back(iterateLine(n, next, fx[0]));
        d = x - next;
        x = next;
        ++n;
        ++i;
        if (std::fabs(static_cast<long double>(d)) < tolerance) break;
        if (i >= lineLimit) break;
    }
    if (std::fabs(static_cast<long double>(d)) < tolerance && !flat) {
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back("    A zero is at X =  " + fixedText(next, 15, 8));
    } else if (flat || i >= lineLimit) {
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back("  A zero couldn't be found after");
        lines.push_back("  1500 iterations.");
    }
    return lines;
}

} // namespace ximo
