// A formula's values fetched ahead for a walk, in blocks through the batch kernels. Include
// it in .cpp files only (it brings in the compiled program's header, like formula.h).
#pragma once

#include "plot/formula.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace ximo {

/// The values a walk will ask for next: from a grid value x of the walk, the grid values
/// x, x + step, (x + step) + step, ... (added up as the walk adds them) up to `to`, and at
/// each of them the probe points the curve computes from it. They are evaluated together
/// in blocks; a value the walk asks for that was not foreseen is evaluated on its own.
/// Every value is what the formula gives at that point on its own: a block is evaluated
/// again when the other variables or the parameters have changed since (a command run by
/// the event loop in the middle of a walk may change them).
class Lookahead {
  public:
    /// Probe(x) gives a probe point of the grid value x, computed exactly as the curve does.
    using Probe = double (*)(double x, double step, double h);

    /// sweep is the variable the walk moves ('X' or 'T'); probes are evaluated with h.
    Lookahead(Formula& f, Variables& vars, char sweep, double step, double h, double to,
              std::vector<Probe> probes = {})
        : m_f(&f), m_vars(&vars), m_sweep(sweep), m_step(step), m_h(h), m_to(to),
          m_probes(std::move(probes)) {}

    /// The walk has arrived at the grid value x: the block moves on to it, or a new block
    /// starts there.
    void arrive(double x) {
        if (!m_f->compiled()) return;
        const std::size_t width = 1 + m_probes.size();
        if (!sameInputs()) {
            fill(x);
            return;
        }
        if (m_current + 1 < m_grid && same(m_keys[(m_current + 1) * width], x)) {
            ++m_current;
            return;
        }
        if (m_current < m_grid && same(m_keys[m_current * width], x)) return;
        fill(x);
    }

    /// The formula at v, with the variable set to v and the evaluator's flags as after an
    /// evaluation at v.
    double operator()(double v) {
        variable() = v;
        if (m_current < m_grid) {
            const std::size_t width = 1 + m_probes.size();
            for (std::size_t j = 0; j < width; ++j) {
                const std::size_t i = m_current * width + j;
                if (same(m_keys[i], v)) {
                    m_f->setFlags(m_failed[i] != 0);
                    return m_values[i];
                }
            }
        }
        return (*m_f)();
    }

  private:
    static constexpr std::size_t blockPoints = 256;

    static bool same(double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    double& variable() { return m_sweep == 'T' ? m_vars->T : m_vars->X; }

    // Whether everything but the swept variable is as it was when the block was evaluated.
    bool sameInputs() const {
        const Variables& v = *m_vars;
        const Variables& w = m_inputs;
        return (m_sweep == 'T' ? same(v.X, w.X) : same(v.T, w.T)) && v.K == w.K && same(v.A, w.A) &&
               same(v.B, w.B) && same(v.C, w.C) && same(v.D, w.D) && same(v.E, w.E) && same(v.F, w.F) &&
               same(v.ROOTN, w.ROOTN);
    }

    void fill(double x) {
        m_inputs = *m_vars;
        m_keys.clear();
        m_grid = 0;
        // The grid as the walk steps it, while it moves and stays in the range.
        for (double g = x; m_grid < blockPoints; ++m_grid) {
            m_keys.push_back(g);
            for (Probe p : m_probes)
                m_keys.push_back(p(g, m_step, m_h));
            const double next = g + m_step;
            if (next == g || !(next <= m_to)) {
                ++m_grid;
                break;
            }
            g = next;
        }
        m_values.resize(m_keys.size());
        m_failed.resize(m_keys.size());
        const double kept = variable();
        m_f->values(*m_vars, m_sweep, m_keys, m_values, m_failed);
        variable() = kept;
        m_current = 0;
    }

    Formula* m_f;
    Variables* m_vars;
    char m_sweep;
    double m_step, m_h, m_to;
    std::vector<Probe> m_probes;
    Variables m_inputs;                   // the variables the block was evaluated with
    std::vector<double> m_keys, m_values; // by grid value: the value itself, then its probes
    std::vector<std::uint8_t> m_failed;
    std::size_t m_grid = 0;    // grid values in the block
    std::size_t m_current = 0; // the grid value the walk is at
};

} // namespace ximo
