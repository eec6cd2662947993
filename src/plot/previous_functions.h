// The "Previous Functions" command: pick one of the last five formulas to make it current again.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <optional>
#include <string>

namespace ximo {

/// Shows the five history slots in the previous-functions dialog, each in the colour it was
/// drawn in (FBTN starts at 1). A confirmed slot other than 1 becomes the current formula and
/// colour and is recorded anew in slot 1; the new function caption for the graph window is
/// returned then. Cancel or slot 1 change nothing but FBTN and return nothing. Nothing is drawn.
std::optional<std::string> DISPLAYFUNCS(State& s, Prompts& prompts);

} // namespace ximo
