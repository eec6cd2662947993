// Texts around the plot: the formula caption, the graph window's caption per mode, the
// history of the last five formulas and the axis-label dialog's texts.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <array>
#include <string>

namespace ximo {

/// The formula caption under the plot: "Y= f" (modes::rectangular, modes::data, modes::integrals), "R= f"
/// (modes::polar), "X= x ;    Y= y" (modes::parametric); empty in any other mode.
std::string functionCaption(const State& s);

/// The graph window's title bar text for a mode (modes::rectangular..modes::integrals); empty for any other.
std::string graphWindowCaption(char mode);

/// Pushes the formula just drawn onto its history (FSTR, or XSTR and YSTR in modes::parametric),
/// the oldest entry falling off, and clears NEWFUNC.
void UPDATEDISPLAY(State& s);

/// What the Draw command and a slider step record after a curve: when only the colour
/// changed since the last recorded plot, slot 1 takes DCOLOR (in modes::parametric also XSTR and
/// YSTR); a new formula that plotted without FUNCERROR goes onto its history.
void recordDrawnFormula(State& s);

/// One line of the previous-functions dialog: a text in its colour.
struct HistoryLabel {
    std::string text;
    Color color = colors::blue;
};

/// The two labels of each of the five history slots as the previous-functions dialog
/// shows them: the formula (second label empty), or "x=..." and "y=..." in modes::parametric.
std::array<std::array<HistoryLabel, 2>, 5> historyLabels(const State& s);

/// Makes history slot FBTN (2..5) current again: the formula and its colour, pushed onto
/// the history. Returns false, changing nothing, for slot 1 or a slot out of range.
bool recallHistory(State& s);

/// The dialog texts that ask for the axis labels, filled with HORSTR and VERTSTR.
TwoLineEntry axisLabelEntry(const State& s);

/// Asks for the two axis labels; on Ok stores them in HORSTR and VERTSTR and returns true.
/// A cancelled dialog changes nothing and returns false.
bool LABELTHEAXES(State& s, Prompts& prompts);

} // namespace ximo
