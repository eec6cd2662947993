// The settings dialogs: fill a form from the state, read it back with CONVERT, repair the ranges.
#include "settings/settings.h"

#include "expr/evaluator.h"
#include "settings/convert.h"
#include "text/number_text.h"
#include "text/utf8_text.h"

#include <algorithm>
#include <cmath>

namespace ximo {

namespace {

// The pattern 0.000E+00: three decimals, a signed exponent of at least two digits.
std::string scientific(double v) {
    // NaN and the infinities are answered in words here, so sciText is handed finite numbers
    // alone.
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    return sciText(v, 4, 2);
}

// Fills the number fields of the parameter, domain and axes dialogs with one width and number of
// decimals; the step has its own format.
std::string field(double v) {
    return fixedText(v, 8, 5, lowerWords);
}

} // namespace

std::string parameterLabel(int i, double v) {
    static const char* const prefixes[] = {"a=", "b=", "c=", "d=", "e=", "f ="};
    const double a = std::fabs(v);
    // Zero is kept out of the scientific branch by v != 0 and reads as a plain 0 with three
    // decimals, while 0.0005 goes to it and gives 5.000E-04. The limit 1e7 itself is still fixed:
    // 10000000.000 is cut to 10000000.0, so long numbers lose decimals without rounding.
    const std::string text =
        (a > 1e7 || (a < 0.001 && v != 0)) ? scientific(v) : fixedText(v, 8, 3, lowerWords).substr(0, 10);
    // i must lie in 0..5, since it indexes the six prefixes directly.
    return prefixes[i] + text;
}

ParameterLabels CHANGEPARAMETERS(State& s, Evaluator& ev, Prompts& prompts) {
    ParameterLabels labels;
    ParamEntry e;
    for (std::size_t i = 0; i < 6; ++i)
        e.texts[i] = field(s.PAR[i]);
    if (prompts.editParameters(e) != DialogResult::Cancel) {
        for (std::size_t i = 0; i < 6; ++i) {
            // The numbers are compared, not the texts, so a field that could not be read, or was
            // retyped to the same value, leaves its label at nullopt.
            const double old = s.PAR[i];
            CONVERT(ev, e.texts[i], s.PAR[i]);
            if (s.PAR[i] != old) labels[i] = parameterLabel(static_cast<int>(i), s.PAR[i]);
        }
    }
    s.A = s.PAR[0];
    s.B = s.PAR[1];
    s.C = s.PAR[2];
    s.D = s.PAR[3];
    s.E = s.PAR[4];
    s.F = s.PAR[5];
    return labels;
}

void CHANGEDOMAIN(State& s, Evaluator& ev, Prompts& prompts) {
    const bool ofT = s.CHOICE == modes::polar || s.CHOICE == modes::parametric;
    // References into the state: the fields are filled from, and CONVERT writes to, whichever pair
    // the mode uses, with nothing to copy back.
    double& start = ofT ? s.MINT : s.DMINX;
    double& end = ofT ? s.MAXT : s.DMAXX;
    TwoLineEntry e{
        "Domain",     "",        ofT ? "Start t at" : "Start x at", ofT ? " End t at " : " End x at ",
        field(start), field(end)};
    if (prompts.editTwoLines(e) != DialogResult::Cancel) {
        CONVERT(ev, e.text1, start);
        CONVERT(ev, e.text2, end);
    }
    // Clipping comes before the order check because it can itself put the end below the start. In
    // a window of -5..5 a typed -8..2 becomes -5..2, and 3..1 becomes 3..3. Both pairs are
    // checked, whichever of them the dialog showed.
    if (s.DMINX < s.MINX) s.DMINX = s.MINX;
    if (s.DMAXX > s.MAXX) s.DMAXX = s.MAXX;
    if (s.DMINX >= s.DMAXX) s.DMAXX = s.DMINX;
    if (s.MINT >= s.MAXT) s.MAXT = s.MINT;
}

void CHANGESTEP(State& s, Evaluator& ev, Prompts& prompts) {
    LineEntry e{"Stepsize", "For a smoother graph, reduce stepsize", "", fixedText(s.STEP, 5, 4, lowerWords)};
    if (prompts.editLine(e) != DialogResult::Cancel) CONVERT(ev, e.text, s.STEP);
    if (s.STEP == 0) s.STEP = 0.125;
    s.STEP = std::fabs(s.STEP);
}

void CHANGEAXES(State& s, Evaluator& ev, Prompts& prompts, bool sequencePlot) {
    // Cleared first, so that a cancel or unchanged numbers report no change from an earlier call.
    s.AXESCHANGED = false;
    // The order must match that of AxesEntry's texts, since one index serves both.
    double* limits[] = {&s.MINX, &s.MAXX, &s.MINY, &s.MAXY};
    AxesEntry e;
    for (std::size_t i = 0; i < 4; ++i)
        e.texts[i] = field(*limits[i]);
    if (prompts.editAxes(e) != DialogResult::Cancel) {
        for (std::size_t i = 0; i < 4; ++i) {
            const double old = *limits[i];
            CONVERT(ev, e.texts[i], *limits[i]);
            if (*limits[i] != old) s.AXESCHANGED = true;
        }
    }
    if (s.AXESCHANGED) s.roundTicks = false; // a typed window has its ticks at its tenths
    // Runs after a cancel too: the ranges are repaired and the domain follows the window, but STEP
    // keeps its value unless a sequence is plotted. A maximum raised by the repair does not set
    // AXESCHANGED.
    applyAxesChange(s, s.AXESCHANGED, sequencePlot);
}

void applyAxesChange(State& s, bool changed, bool sequencePlot) {
    // The repairs come first because the domain and STEP below are taken from the repaired window.
    if (s.MINX >= s.MAXX) s.MAXX = s.MINX + 1;
    if (s.MINY >= s.MAXY) s.MAXY = s.MINY + 1;
    if (s.CHOICE != modes::integrals) {
        s.DMINX = s.MINX;
        s.DMAXX = s.MAXX;
    }
    // A width of 10 gives a step of 0.1; a width of 20 would give 0.2 and is held to 0.125. The
    // sequence's step of 1 is set last so that it wins over this.
    if (changed) s.STEP = std::min((s.MAXX - s.MINX) / 100, 0.125);
    if (sequencePlot) s.STEP = 1;
}

void CHANGETITLE(State& s, Prompts& prompts) {
    LineEntry e{"Graph Title", "Enter a Title", "", s.TITLE};
    if (prompts.editLine(e) != DialogResult::Cancel) s.TITLE = cutToCharacters(e.text, titleCapacity);
}

} // namespace ximo
