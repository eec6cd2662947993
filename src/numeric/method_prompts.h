// The prompts of the numerical methods: the number of subintervals and the Newton-Raphson start.
#pragma once

#include "settings/prompts.h"
#include "state/state.h"

#include <string>

namespace ximo {

class Evaluator;

/// Largest number of subintervals the integration routines hold.
constexpr std::int32_t maxSubintervals = 2000;

/// Reads a subinterval count into sub as the "Number of Subintervals" dialog does: a plain
/// decimal number (blanks around it allowed) rounded half to even (so 0.4 gives 0), saturating
/// at the 32-bit range; an empty text or 0 keeps sub; sub is then capped at 2000. Returns false,
/// sub unchanged, for a text that is not a number (the dialog then keeps the old count too).
bool readSubintervals(const std::string& text, std::int32_t& sub);

/// The "Number of Subintervals" prompt over SUB. Unreadable, empty or zero entries keep SUB,
/// negative ones are stored; in every case (cancel too) SUB is capped at 2000.
void askSubintervals(State& s, Prompts& prompts);

/// The start of "Init Zeros": NEWTCALLED := true, FIRSTNEWT := 0, then the "Newton-Raphson
/// Method" prompt (an empty field, wider than usual); a confirmed text goes through CONVERT
/// into FIRSTNEWT and NEWTSTART := true. Returns false when cancelled (NEWT is then not run).
bool askFirstApproximation(State& s, Evaluator& ev, Prompts& prompts);

} // namespace ximo
