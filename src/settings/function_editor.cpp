// The function editor.
#include "settings/function_editor.h"

#include "expr/evaluator.h"
#include "settings/convert.h"

namespace ximo {

namespace {

std::string orZero(const std::string& text) {
    return text.empty() ? std::string("0") : text;
}

// The editor shared by CHANGEFUNC and FIXTHEFUNCTION; `error` picks the error prompts.
void editFunction(State& s, Evaluator& ev, Prompts& prompts, bool error) {
    // The old formulas are kept because the fields are overwritten before the comparison that sets
    // NEWFUNC.
    const std::string oldS = s.SFUNC, oldX = s.XFUNC, oldY = s.YFUNC;
    // Cleared first, so that the early returns, after a cancel or a rejected root index, report no
    // change.
    s.NEWFUNC = false;
    if (s.CHOICE == modes::parametric) {
        TwoLineEntry e{"Function Editor", error ? "ERROR...Check your Functions" : "Edit your functions of t",
                       "   X=",           "   Y=",
                       s.XFUNC,           s.YFUNC};
        if (prompts.editTwoLines(e) == DialogResult::Cancel) return;
        s.XFUNC = orZero(e.text1);
        s.YFUNC = orZero(e.text2);
        // A change in either formula is enough.
        s.NEWFUNC = s.XFUNC != oldX || s.YFUNC != oldY;
        return;
    }
    // Every mode other than parametric and polar is edited as a function of x.
    const bool polar = s.CHOICE == modes::polar;
    LineEntry e{"Function Editor",
                error ? "ERROR...Check your Function"
                      : (polar ? "Edit your function of t (t for theta)" : "Edit your function of x"),
                polar ? "R=" : "Y=", s.SFUNC};
    if (prompts.editLine(e) == DialogResult::Cancel) return;
    s.SFUNC = orZero(e.text);
    // SFUNC must already hold the new text, because the rule edits it in place and moves the index
    // to ROOTN. The comparison below therefore sees the formula without its index.
    if (!applyRootIndex(s.SFUNC, s, ev, prompts)) return;
    s.NEWFUNC = s.SFUNC != oldS;
}

} // namespace

void CHANGEFUNC(State& s, Evaluator& ev, Prompts& prompts) {
    editFunction(s, ev, prompts, false);
}

void FIXTHEFUNCTION(State& s, Evaluator& ev, Prompts& prompts) {
    editFunction(s, ev, prompts, true);
}

} // namespace ximo
