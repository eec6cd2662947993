// Reading numbers typed in fields as formulas, and moving the root index of NROOT out of
// a formula into ROOTN.
#pragma once

#include <string>

namespace ximo {

class Evaluator;
class Prompts;
struct State;

/// Evaluates text with PARSE and stores the result in value. An empty text, or one that
/// sets TOKENERROR or MATHERROR, leaves value unchanged; the flags stay as PARSE left them.
void CONVERT(Evaluator& evaluator, const std::string& text, double& value);

/// The root-index rule for a single formula as typed in the function editor: the digits,
/// '-' and '.' between the first comma and the next ')' become ROOTN (through CONVERT), and
/// the comma and the index leave the text: nroot(x,3)+1 becomes nroot(x)+1 with ROOTN 3.
/// A formula without a comma is left alone. When ROOTN ends up 0 or below, the message
/// "Sorry, root must be a positive integer" is shown, MATHERROR is set, the formula is kept
/// as typed and false is returned (the editor then stops); true otherwise.
bool applyRootIndex(std::string& formula, State& state, Evaluator& evaluator, Prompts& prompts);

} // namespace ximo
