// F(x) = integral of f from a to x through GSL's adaptive quadrature, one point or a walk's
// worth accumulated piece by piece.
#include "calculus/antiderivative.h"

#include "codecs/gsl_quadrature.h"
#include "expr/evaluator.h"
#include "expr/program.h"
#include "numeric/rule_comparison.h"
#include "state/variables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace ximo {

namespace {

/// The formula as a function of its variable `sweep`: NaN where it has no value, which the
/// quadrature reports as a failure.
class SweptFormula {
  public:
    SweptFormula(const Program& f, const Variables& vars, char sweep) : m_f(f), m_vars(vars), m_ev(m_vars) {
        m_slot = sweep == 'T' ? &m_vars.T : &m_vars.X;
    }
    double operator()(double x) {
        *m_slot = x;
        const double v = m_ev.run(m_f);
        return m_ev.MATHERROR || m_ev.TOKENERROR ? std::numeric_limits<double>::quiet_NaN() : v;
    }

  private:
    const Program& m_f;
    Variables m_vars;
    Evaluator m_ev;
    double* m_slot;
};

} // namespace

AntiderivativeValue antiderivativeAt(const Program& f, const Variables& vars, char sweep, double a,
                                     double x) {
    if (f.tokenError()) return {false, 0, "The formula does not parse."};
    if (sweep != 'X' && sweep != 'T') return {false, 0, "An antiderivative needs x or t as its variable."};
    SweptFormula fn(f, vars, sweep);
    const RealFunction call = [&fn](double t) { return fn(t); };
    const ReferenceIntegral r = gaussKronrodIntegral(call, a, x);
    if (!r.ok) return {false, 0, r.failure};
    return {true, r.value, {}};
}

void antiderivativeBatch(const Program& f, const Variables& vars, char sweep, double a,
                         std::span<const double> xs, std::span<double> results,
                         std::span<std::uint8_t> noValue) {
    std::fill(results.begin(), results.end(), 0.0);
    std::fill(noValue.begin(), noValue.end(), std::uint8_t{1});
    if (f.tokenError() || (sweep != 'X' && sweep != 'T') || !std::isfinite(a)) return;
    SweptFormula fn(f, vars, sweep);
    const RealFunction call = [&fn](double t) { return fn(t); };
    std::vector<std::size_t> order(xs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::erase_if(order, [&](std::size_t i) { return !std::isfinite(xs[i]); });
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) { return xs[i] < xs[j]; });
    // The values at or right of a, walked rightwards; then those left of it, walked leftwards.
    const auto split =
        std::partition_point(order.begin(), order.end(), [&](std::size_t i) { return xs[i] < a; });
    auto accumulate = [&](auto begin, auto end) {
        double at = a, sum = 0;
        for (auto it = begin; it != end; ++it) {
            const double x = xs[*it];
            const ReferenceIntegral piece = gaussKronrodIntegral(call, at, x);
            if (!piece.ok) return;
            sum += piece.value;
            at = x;
            results[*it] = sum;
            noValue[*it] = 0;
        }
    };
    accumulate(split, order.end());
    accumulate(std::make_reverse_iterator(split), order.rend());
}

} // namespace ximo
