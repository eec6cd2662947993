// A formula evaluated again and again by the plot loops, series and numerical methods,
// for the variables the caller has set in the state. Include it in .cpp files only: the
// compiled program's header is not fit for files that also include Qt.
#pragma once

#include "expr/evaluator.h"
#include "expr/program.h"
#include "plot/formula_form.h"

#include <optional>
#include <string>

namespace ximo {


class Formula {
public:
    /// The evaluator must read the state that the caller sets X, T and K in.
    Formula(Evaluator& ev, const std::string& text, FormulaForm form = FormulaForm::Compiled)
        : m_ev(&ev), m_text(text) {
        if (form == FormulaForm::Compiled) m_program.emplace(text);
    }

    /// The value for the current variables; the evaluator's TOKENERROR and MATHERROR
    /// describe this evaluation afterwards.
    double operator()() { return m_program ? m_ev->run(*m_program) : m_ev->PARSE(m_text, 0.0); }

    const std::string& text() const { return m_text; }

private:
    Evaluator* m_ev;
    std::string m_text;
    std::optional<Program> m_program;
};

} // namespace ximo
