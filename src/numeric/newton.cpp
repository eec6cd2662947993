// Newton-Raphson iteration.
#include "numeric/newton.h"

#include "plot/formula.h"
#include "text/number_text.h"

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
    auto f = [&](double at) {
        s.X = at;
        return formula();
    };
    std::vector<std::string> lines;
    s.X = x;
    lines.push_back(iterateLine(1, x, f(x)));
    std::int32_t n = 2, i = 1;
    bool flat = false;
    double d = 0, next = x;
    for (;;) {
        const double f0 = f(x);
        const double f1 = f(x + step);
        if (f1 - f0 == 0) {
            next = x;
            flat = true;
        } else {
            next = x - f0 * step / (f1 - f0);
        }
        lines.push_back(iterateLine(n, next, f(next)));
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
