// The settings dialogs: parameters, domain, step, axes and title.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <array>
#include <optional>
#include <string>

namespace ximo {

class Evaluator;

/// New texts for the graph window's parameter labels Label12..Label17 (a to f); a label
/// whose parameter did not change keeps its text (nullopt).
using ParameterLabels = std::array<std::optional<std::string>, 6>;

/// The "Parameters" dialog over PAR (width 8, 5 decimals). Fields are read with CONVERT; an
/// unreadable field keeps its value. Whatever the answer, A..F := PAR afterwards (so a cancel
/// after a mode change resets them to 0). Returns the labels of the parameters that changed;
/// the caller sets them and repaints.
ParameterLabels CHANGEPARAMETERS(State& s, Evaluator& ev, Prompts& prompts);

/// The text of parameter label i (0 for a .. 5 for f) for value v: prefix "a=" .. "e=", "f =",
/// then v with width 8 and 3 decimals cut to 10 characters, or as 1.235E+07 when |v| > 1e7 or
/// 0 < |v| < 0.001.
std::string parameterLabel(int i, double v);

/// The "Domain" dialog: DMINX..DMAXX in modes::rectangular, modes::data, modes::integrals, MINT..MAXT in
/// modes::polar, modes::parametric. Then, whatever the answer: the x domain is clipped to MINX..MAXX and a
/// start not below its end makes the end equal to the start (x domain and t range alike).
void CHANGEDOMAIN(State& s, Evaluator& ev, Prompts& prompts);

/// The "Stepsize" prompt (width 5, 4 decimals). A zero step becomes 0.125, a negative one positive.
void CHANGESTEP(State& s, Evaluator& ev, Prompts& prompts);

/// The "Axes" dialog over MINX, MAXX, MINY, MAXY; AXESCHANGED tells whether any of them changed
/// (the caller clears the graph only then). Afterwards a minimum not below its maximum gets a
/// maximum one higher; the x domain follows the window except in modes::integrals; changed axes set STEP
/// to a hundredth of the x range (at most 0.125); `sequencePlot` ("&Plot f(x) as sequence"
/// checked) sets STEP to 1.
void CHANGEAXES(State& s, Evaluator& ev, Prompts& prompts, bool sequencePlot);
/// What CHANGEAXES does once the window's four numbers are read (`changed` when any of them
/// moved): the same rules for every other way of changing the window (zoom, pan).
void applyAxesChange(State& s, bool changed, bool sequencePlot);

/// The "Graph Title" prompt; a confirmed title is cut to 50 characters. The caller shows TITLE.
void CHANGETITLE(State& s, Prompts& prompts);

} // namespace ximo
