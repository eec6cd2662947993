// The function editor and the editor after a failed plot.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <string>

namespace ximo {

class Evaluator;

/// Edits the formula(s) of the mode in CHOICE: SFUNC through the one-line dialog ("Y=", or
/// "R=" in modes::polar) with the root-index rule applied, or XFUNC and YFUNC through the two-field
/// dialog in modes::parametric. An empty entry becomes "0". NEWFUNC tells whether a formula changed.
/// A rejected root index shows its message, leaves MATHERROR set in `ev` and SFUNC as typed.
/// The caller refreshes the "F&unction" menu and the function caption.
void CHANGEFUNC(State& s, Evaluator& ev, Prompts& prompts);

/// The same editor for a formula that failed to plot, prompting "ERROR...Check your Function"
/// ("...Functions" in modes::parametric). The formula is not checked here: the next plot does that.
void FIXTHEFUNCTION(State& s, Evaluator& ev, Prompts& prompts);

} // namespace ximo
