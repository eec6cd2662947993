// Formula captions, the formula histories and the axis labels.
#include "plot/captions.h"

namespace ximo {

namespace {
// The modes whose formula lives in SFUNC and its history in FSTR. Parametric mode is left out
// because it uses the XFUNC and YFUNC pair, so callers test for it separately; an unknown mode
// matches neither test.
bool singleFormulaMode(char mode) {
    return mode == modes::rectangular || mode == modes::polar || mode == modes::data ||
           mode == modes::integrals;
}

void push(FuncArray& history, const std::string& formula, Color color) {
    // Shifts from the oldest slot down, so that each entry is copied before it is overwritten;
    // counting up would fill all five slots with the first. Pushing F onto A B C D E gives F A B C
    // D. The formula must not refer into the history itself, since the shift would change it
    // before it is stored.
    for (int i = 4; i >= 1; --i)
        history[i] = history[i - 1];
    history[0] = {formula, color};
}
} // namespace

std::string functionCaption(const State& s) {
    switch (s.CHOICE) {
    case modes::rectangular:
    case modes::data:
    case modes::integrals:
        return "Y= " + s.SFUNC;
    case modes::polar:
        return "R= " + s.SFUNC;
    case modes::parametric:
        return "X= " + s.XFUNC + " ;    Y= " + s.YFUNC;
    default:
        return {};
    }
}

std::string graphWindowCaption(char mode) {
    switch (mode) {
    case modes::rectangular:
        return "        MXimo  Rectangular Coordinates";
    case modes::polar:
        return "        Ximo  Polar Coordinates";
    case modes::parametric:
        return "        Ximo  Parametric Equations";
    case modes::data:
        return "        Ximo  Plotting Data";
    case modes::integrals:
        return "        Ximo  Approximating Integrals";
    default:
        return {};
    }
}

void UPDATEDISPLAY(State& s) {
    if (singleFormulaMode(s.CHOICE)) {
        push(s.FSTR, s.SFUNC, s.DCOLOR);
    } else if (s.CHOICE == modes::parametric) {
        push(s.XSTR, s.XFUNC, s.DCOLOR);
        push(s.YSTR, s.YFUNC, s.DCOLOR);
    }
    s.NEWFUNC = false;
}

void recordDrawnFormula(State& s) {
    // A new formula is excluded here because slot 0 still holds the previous one, which keeps its
    // own colour.
    if (s.NEWCOLOR && !s.NEWFUNC) {
        s.FSTR[0].Color = s.DCOLOR;
        if (s.CHOICE == modes::parametric) {
            s.XSTR[0].Color = s.DCOLOR;
            s.YSTR[0].Color = s.DCOLOR;
        }
    }
    // After a FUNCERROR, NEWFUNC stays set, so a later call can still record the formula.
    if (s.NEWFUNC && !s.FUNCERROR) UPDATEDISPLAY(s);
}

std::array<std::array<HistoryLabel, 2>, 5> historyLabels(const State& s) {
    std::array<std::array<HistoryLabel, 2>, 5> labels{};
    for (std::size_t k = 0; k < 5; ++k) {
        if (s.CHOICE == modes::parametric) {
            labels[k][0] = {"x=" + s.XSTR[k].Formula, s.XSTR[k].Color};
            labels[k][1] = {"y=" + s.YSTR[k].Formula, s.YSTR[k].Color};
        } else {
            labels[k][0] = {s.FSTR[k].Formula, s.FSTR[k].Color};
            labels[k][1] = {"", s.FSTR[k].Color};
        }
    }
    return labels;
}

bool recallHistory(State& s) {
    if (s.FBTN < 2 || s.FBTN > 5) return false;
    // FBTN counts from 1 and the arrays from 0: button 3 reads index 2.
    const auto slot = static_cast<std::size_t>(s.FBTN - 1);
    if (s.CHOICE == modes::parametric) {
        s.XFUNC = s.XSTR[slot].Formula;
        s.YFUNC = s.YSTR[slot].Formula;
        // The X entry's colour serves for both; the push below gives it to the new Y entry too.
        s.DCOLOR = s.XSTR[slot].Color;
    } else if (singleFormulaMode(s.CHOICE)) {
        s.SFUNC = s.FSTR[slot].Formula;
        s.DCOLOR = s.FSTR[slot].Color;
    } else {
        return false;
    }
    // The recalled entry also keeps its old place: recalling button 3 from A B C D E leaves C A B
    // C D. The formula was copied out first, so the shift cannot alter it.
    UPDATEDISPLAY(s);
    return true;
}

TwoLineEntry axisLabelEntry(const State& s) {
    TwoLineEntry e;
    e.caption = "Axes Labels";
    e.prompt = "Place labels on the Axes";
    e.prefix1 = "Horizontal";
    e.prefix2 = " Vertical ";
    e.text1 = s.HORSTR;
    e.text2 = s.VERTSTR;
    return e;
}

bool LABELTHEAXES(State& s, Prompts& prompts) {
    // The dialog edits this copy, so the state changes only after Ok.
    TwoLineEntry e = axisLabelEntry(s);
    if (prompts.editTwoLines(e) != DialogResult::Ok) return false;
    s.HORSTR = e.text1;
    s.VERTSTR = e.text2;
    return true;
}

} // namespace ximo
