// CONVERT and the root-index rule of the function editor.
#include "settings/convert.h"

#include "expr/evaluator.h"
#include "settings/prompts.h"
#include "state/state.h"

namespace ximo {

void CONVERT(Evaluator& evaluator, const std::string& text, double& value) {
    if (text.empty()) return;
    // PARSE's outcome is read from these flags, so an error left from before would make a good
    // text look bad.
    evaluator.MATHERROR = false;
    evaluator.TOKENERROR = false;
    // The current X is passed in, so a text that uses x is evaluated at that value.
    double v = evaluator.PARSE(text, evaluator.variables().X);
    if (!evaluator.MATHERROR && !evaluator.TOKENERROR) value = v;
}

bool applyRootIndex(std::string& formula, State& state, Evaluator& evaluator, Prompts& prompts) {
    std::size_t comma = formula.find(',');
    if (comma == std::string::npos) return true;
    std::size_t close = formula.find(')', comma + 1);
    std::size_t stop = close == std::string::npos ? formula.size() : close;
    std::string rootText;
    for (std::size_t i = comma + 1; i < stop; ++i) {
        char c = formula[i];
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') rootText += c;
    }
    // For nroot(x,3)+1 the collected text is "3". If nothing was collected, CONVERT returns at
    // once and the test below sees the previous ROOTN.
    CONVERT(evaluator, rootText, state.ROOTN);
    if (state.ROOTN <= 0) {
        prompts.message("Sorry, root must be a positive integer");
        evaluator.MATHERROR = true;
        return false;
    }
    // The closing parenthesis is kept with what follows it; without one, everything from the comma
    // on is dropped.
    formula = formula.substr(0, comma) + (close == std::string::npos ? std::string() : formula.substr(close));
    return true;
}

} // namespace ximo
