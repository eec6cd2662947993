// Sums of a series given by its k-th term SERIESFUNC, from KSTART to KEND.
#pragma once

#include "expr/evaluator.h"
#include "plot/formula_form.h"
#include "settings/prompts.h"
#include "state/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

/// What EVALUATESFN leaves in the series window.
/// The last index a series runs to.
constexpr std::int32_t lastSeriesIndex = 60000;

struct SeriesResult {
    std::vector<std::string> lines; // the list SeriesVals: k, term, running sum
    std::string Label5;             // "Sum =" and the sum, or "Sum = " after a formula error
    bool SFUNCERROR = false;        // the term formula did not parse
    double sum = 0;
};

/// Computes the series: clamps KSTART to 0 and KEND to 60000, drops an undefined first
/// term, lists every later one (an undefined one as 0), and stops at a formula that does
/// not parse. Sets SERIESCALLED and K. The term is compiled once unless form asks for
/// KPARSE at every index (same results).
SeriesResult EVALUATESFN(State& s, Evaluator& ev, FormulaForm form = FormulaForm::Compiled);

/// The series editor: lets the user edit SERIESFUNC in the one-line dialog; an empty
/// entry becomes "0". Returns false when cancelled.
bool CHANGESERIESFUNC(State& s, Prompts& prompts);

/// The Compute button: EVALUATESFN, and after a formula error SERIESCALLED false and the
/// series editor presented once so the formula can be corrected (the sum is not recomputed).
SeriesResult computeTheSum(State& s, Evaluator& ev, Prompts& prompts);

/// The start field's text: a valid non-negative integer becomes KSTART (others are
/// ignored), then KSTART is kept at or below KEND. An empty text changes nothing.
void kStartFromText(State& s, const std::string& text);
/// The end field's text: a valid non-negative integer becomes KEND, then KEND is kept at
/// most 60000 and at or above KSTART.
void kEndFromText(State& s, const std::string& text);
/// A start or end index as its field shows it: right-aligned in 5 characters after losing
/// the focus, in 6 when the graph window opens the series window.
std::string kFieldText(std::int32_t k, int width = 5);

} // namespace ximo
