// A formula evaluated again and again by the plot loops, series and numerical methods,
// for the variables the caller has set in the state. Include it in .cpp files only: the
// compiled program's header is not fit for files that also include Qt.
#pragma once

#include "expr/derivative_order.h"
#include "expr/evaluator.h"
#include "expr/program.h"
#include "plot/formula_form.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ximo {

class Formula {
  public:
    /// The evaluator must read the state that the caller sets X, T and K in.
    Formula(Evaluator& ev, const std::string& text, FormulaForm form = FormulaForm::Compiled)
        : m_ev(&ev), m_text(text) {
        if (form == FormulaForm::Compiled) m_program.emplace(text);
    }
    /// With an order other than value, the derivative f' or f'' of the formula in the
    /// variable `sweep` ('X' or 'T') in its place, always compiled: MATHERROR is set where
    /// the derivative does not exist (where f has no value, at a jump, a corner or a
    /// vertical tangent).
    Formula(Evaluator& ev, const std::string& text, FormulaForm form, DerivativeOrder order, char sweep)
        : m_ev(&ev), m_text(text), m_order(order), m_sweep(sweep) {
        if (form == FormulaForm::Compiled || order != DerivativeOrder::value) m_program.emplace(text);
    }

    /// The value for the current variables; the evaluator's TOKENERROR and MATHERROR
    /// describe this evaluation afterwards.
    double operator()() {
        if (m_order != DerivativeOrder::value) return derivative();
        return m_program ? m_ev->run(*m_program) : m_ev->PARSE(m_text, 0.0);
    }

    /// The values at many points of one variable (sweep: 'X', 'T' or 'K' of vars), as
    /// operator() gives them one by one: out[i] the value and mathError[i] the MATHERROR
    /// with the variable set to at[i]. Returns TOKENERROR. The variable keeps its value;
    /// the evaluator's flags describe the last point afterwards.
    bool values(Variables& vars, char sweep, std::span<const double> at, std::span<double> out,
                std::span<std::uint8_t> mathError) {
        if (m_program && m_order != DerivativeOrder::value) {
            m_program->runDerivativeBatch(vars, sweep, m_order, at, out, mathError);
            m_ev->TOKENERROR = m_program->tokenError();
        } else if (m_program) {
            m_program->runBatch(vars, sweep, at, out, mathError);
            m_ev->TOKENERROR = m_program->tokenError();
        } else {
            double& slot = sweep == 'T' ? vars.T : vars.X;
            const double keptSlot = slot;
            const std::int32_t keptK = vars.K;
            for (std::size_t i = 0; i < at.size(); ++i) {
                if (sweep == 'K')
                    vars.K = static_cast<std::int32_t>(at[i]);
                else
                    slot = at[i];
                out[i] = m_ev->PARSE(m_text, at[i]);
                mathError[i] = m_ev->MATHERROR;
            }
            slot = keptSlot;
            vars.K = keptK;
        }
        if (!at.empty()) m_ev->MATHERROR = mathError.back() != 0;
        return m_ev->TOKENERROR;
    }

    /// True when the formula runs compiled (and values() runs the batch kernels).
    bool compiled() const { return m_program.has_value(); }
    /// Leaves the evaluator's flags as an evaluation with this outcome leaves them.
    void setFlags(bool mathError) {
        m_ev->TOKENERROR = m_program && m_program->tokenError();
        m_ev->MATHERROR = mathError;
    }

    const std::string& text() const { return m_text; }

  private:
    double derivative() {
        const Variables& v = m_ev->variables();
        const Jet j = m_program->derivativesAt(v, m_sweep, m_sweep == 'T' ? v.T : v.X);
        const bool has = m_order == DerivativeOrder::first ? j.hasFirst : j.hasSecond;
        m_ev->TOKENERROR = m_program->tokenError();
        m_ev->MATHERROR = !m_ev->TOKENERROR && !has;
        if (!has) return 0;
        return m_order == DerivativeOrder::first ? j.first : j.second;
    }

    Evaluator* m_ev;
    std::string m_text;
    DerivativeOrder m_order = DerivativeOrder::value;
    char m_sweep = 'X';
    std::optional<Program> m_program;
};

} // namespace ximo
