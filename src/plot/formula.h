// A formula evaluated again and again by the plot loops, series and numerical methods,
// for the variables the caller has set in the state.
#pragma once

#include "expr/evaluator.h"

#include <string>

namespace ximo {

class Formula {
public:
    /// The evaluator must read the state that the caller sets X, T and K in.
    Formula(Evaluator& ev, const std::string& text) : m_ev(&ev), m_text(text) {}

    /// The value for the current variables; the evaluator's TOKENERROR and MATHERROR
    /// describe this evaluation afterwards.
    double operator()() { return m_ev->PARSE(m_text, 0.0); }

    const std::string& text() const { return m_text; }

private:
    Evaluator* m_ev;
    std::string m_text;
};

} // namespace ximo
