// Pages of a lesson: taken from the shared state and put back into it.
#include "lesson/lesson.h"

#include "datatable/data_plot.h"
#include "expr/evaluator.h"
#include "expr/excerpt.h"
#include "graph/mode_curve.h"
#include "numeric/method_prompts.h"
#include "plot/null_canvas.h"
#include "series/series_sum.h"
#include "text/utf8_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace ximo {

namespace {

// Converts between the state a drawing works from and a page that can be stored and reopened.
// capturePage copies the state's parts and then forces each copied value it checks into the range
// the file holds, using the small helpers below; applyPage and applyPageData go the other way,
// into a state and a data table. The name tables translate single-character codes to file words in
// both directions. The checks on curves, parameters and refusals work on a scratch State filled
// from the page or from one entry, so the caller's state stays as it was.
constexpr std::array<std::pair<char, std::string_view>, 5> modeNames{
    {{'1', "rectangular"}, {'2', "polar"}, {'3', "parametric"}, {'4', "data"}, {'5', "integral"}}};
constexpr std::array<std::pair<char, std::string_view>, 5> methodNames{
    {{'1', "left"}, {'2', "right"}, {'3', "mid"}, {'4', "trapezoid"}, {'5', "simpson"}}};

// An unknown code gives an empty view. modeOr and methodOr rely on that to tell whether a code is
// valid, so no table entry may have an empty name.
template <std::size_t N>
std::string_view nameOf(const std::array<std::pair<char, std::string_view>, N>& table, char c) {
    for (const auto& [code, name] : table)
        if (code == c) return name;
    return {};
}

// The inverse of nameOf over the same table. The match is exact, so "Polar" is not found while
// "polar" gives '2'.
template <std::size_t N>
std::optional<char> codeOf(const std::array<std::pair<char, std::string_view>, N>& table,
                           std::string_view n) {
    for (const auto& [code, name] : table)
        if (name == n) return code;
    return std::nullopt;
}

// NaN stands for a missing value here, and NaN == NaN is false in C++. Without the first test a
// page with one missing cell would not equal its own copy.
bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// ---- the ranges a lesson file holds, for values taken from the window --------------------

double finiteOr(double v, double start) {
    return std::isfinite(v) ? v : start;
}

double stepOr(double step, double start) {
    return std::isfinite(step) && step > 0 ? step : start;
}

// A range of the window: finite and increasing, or the start range.
void increasingOr(double& low, double& high, double startLow, double startHigh) {
    // Both ends are replaced together, since keeping one good end beside a start value could still
    // give a range that does not increase: 7..NaN would become 7..5 with a start range of -5..5.
    if (std::isfinite(low) && std::isfinite(high) && low < high) return;
    low = startLow;
    high = startHigh;
}

std::string lessonText(const std::string& text) {
    return cutToCharacters(text, maxLessonText);
}

// A lesson file writes colours as #RRGGBB.
Color rgb(Color color) {
    return color & 0xFFFFFF;
}

// A code missing from modeNames becomes rectangular, so the mode can be written by name and found
// again by modeFromName.
char modeOr(char choice) {
    return modeName(choice).empty() ? modes::rectangular : choice;
}

char methodOr(char areaChoice) {
    return methodName(areaChoice).empty() ? areaMethods::trapezoids : areaChoice;
}

std::int32_t symbolOr(std::int32_t symbol) {
    return symbol >= 1 && symbol <= 4 ? symbol : 1;
}

// A data value or point the file cannot hold (an infinity) is a missing one.
double dataValue(double v) {
    return std::isinf(v) ? std::nan("") : v;
}

void fitHistory(FuncArray& slots) {
    for (FuncRec& r : slots) {
        r.Formula = lessonText(r.Formula);
        r.Color = rgb(r.Color);
    }
}

// What a recorded drawing read, as a curve of a lesson file holds it.
void fitDrawnEntry(DrawnEntry& e, const DrawnState& start) {
    // Edits the entry in place, so it must be given the page's own copy and not the plot's record.
    // Reals that are not finite fall back to `start`, whose fields come from a default DrawnState.
    DrawnState& d = e.state;
    d.CHOICE = modeOr(d.CHOICE);
    d.SFUNC = lessonText(d.SFUNC), d.XFUNC = lessonText(d.XFUNC), d.YFUNC = lessonText(d.YFUNC);
    d.DMINX = finiteOr(d.DMINX, start.DMINX), d.DMAXX = finiteOr(d.DMAXX, start.DMAXX);
    d.MINT = finiteOr(d.MINT, start.MINT), d.MAXT = finiteOr(d.MAXT, start.MAXT);
    d.STEP = stepOr(d.STEP, start.STEP);
    d.DCOLOR = rgb(d.DCOLOR);
    d.AREACHOICE = methodOr(d.AREACHOICE);
    // A count below 1 is kept: it is what the prompt left, and draws no figures.
    d.SUB = std::min(d.SUB, maxSubintervals);
    d.SYMBOLTYPE = symbolOr(d.SYMBOLTYPE);
    // The comparison of PageCurves tests this field with a plain !=, so a NaN left here would make
    // a page differ from itself.
    e.value = finiteOr(e.value, 0);
    // One infinite coordinate makes the whole point missing: (2, inf) becomes (NaN, NaN), while
    // (NaN, 3) stays as it is.
    for (auto& [x, y] : e.points)
        if (std::isinf(x) || std::isinf(y)) x = y = std::nan("");
    e.picture = lessonText(e.picture);
}

} // namespace

bool operator==(const SequenceOptions& a, const SequenceOptions& b) {
    return a.joinPoints == b.joinPoints && a.symbol == b.symbol;
}

// Each row's length is compared before its cells, because rows may differ in length and the inner
// loop indexes both by the same c.
bool operator==(const PageData& a, const PageData& b) {
    if (a.columns != b.columns || a.rows.size() != b.rows.size()) return false;
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
        if (a.rows[r].size() != b.rows[r].size()) return false;
        for (std::size_t c = 0; c < a.rows[r].size(); ++c)
            if (!sameValue(a.rows[r][c], b.rows[r][c])) return false;
    }
    return true;
}

// `places` is left out on purpose: the same curves read from a file and taken from the window
// compare equal. Points and h go through sameValue because they may be NaN; the order of the
// entries counts.
bool operator==(const PageCurves& a, const PageCurves& b) {
    if (a.clearing != b.clearing || a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const DrawnEntry& x = a.entries[i];
        const DrawnEntry& y = b.entries[i];
        if (x.kind != y.kind || !(x.state == y.state) || x.sequence != y.sequence || x.value != y.value ||
            x.picture != y.picture || x.points.size() != y.points.size() || !sameValue(x.h, y.h) ||
            x.marks != y.marks)
            return false;
        for (std::size_t k = 0; k < x.points.size(); ++k)
            if (!sameValue(x.points[k].first, y.points[k].first) ||
                !sameValue(x.points[k].second, y.points[k].second))
                return false;
    }
    return true;
}

std::string_view modeName(char choice) {
    return nameOf(modeNames, choice);
}
std::optional<char> modeFromName(std::string_view name) {
    return codeOf(modeNames, name);
}
std::string_view methodName(char areaChoice) {
    return nameOf(methodNames, areaChoice);
}
std::optional<char> methodFromName(std::string_view name) {
    return codeOf(methodNames, name);
}
std::string_view markerName(SeqSymbol symbol) {
    return symbol == SeqSymbol::Dot ? "dot" : "circle";
}
std::optional<SeqSymbol> markerFromName(std::string_view name) {
    if (name == "circle") return SeqSymbol::Circle;
    if (name == "dot") return SeqSymbol::Dot;
    return std::nullopt;
}

// Gathers by "or" over the page's own formulas and those of its kept mode curves; entries of other
// kinds are passed over.
std::array<bool, 6> pageParametersRead(const Page& page) {
    std::array<bool, 6> read{};
    const auto add = [&read](const DrawingFields& d) {
        const bool pair = d.CHOICE == modes::parametric;
        for (const std::string* formula : {&d.SFUNC, &d.XFUNC, &d.YFUNC}) {
            // Skips the formulas the mode does not use. In parametric mode pair is true, so SFUNC
            // is skipped and XFUNC and YFUNC are read; in another mode pair is false and only
            // SFUNC is read. A leftover formula in an unused field therefore adds no parameter.
            if (pair == (formula == &d.SFUNC)) continue;
            const std::array<bool, 6> one = parametersRead(*formula);
            for (std::size_t i = 0; i < read.size(); ++i)
                read[i] = read[i] || one[i];
        }
    };
    add(page);
    if (page.curves)
        for (const DrawnEntry& e : page.curves->entries)
            if (e.kind == DrawnKind::ModeCurve) add(e.state);
    return read;
}

std::array<double, 6> captionedParameters(const Page& page) {
    std::array<double, 6> par = pageParameters(page);
    const std::array<bool, 6> read = pageParametersRead(page);
    for (std::size_t i = 0; i < par.size(); ++i)
        if (!read[i]) par[i] = 0;
    return par;
}

// The state is only read. The table pointer may be null, and then the page gets no rows and a data
// plot without points stays without them.
Page capturePage(const State& s, const PageControls& controls, DataTable* table) {
    const Page start;
    // The page takes the state's parts whole, then brings each value into the file's range.
    Page p{s, s, s, {}};
    p.CHOICE = modeOr(s.CHOICE);
    p.SFUNC = lessonText(s.SFUNC), p.XFUNC = lessonText(s.XFUNC), p.YFUNC = lessonText(s.YFUNC);
    p.SERIESFUNC = lessonText(s.SERIESFUNC);
    fitHistory(p.FSTR), fitHistory(p.XSTR), fitHistory(p.YSTR);
    increasingOr(p.MINX, p.MAXX, start.MINX, start.MAXX);
    increasingOr(p.MINY, p.MAXY, start.MINY, start.MAXY);
    // A domain or t range may run either way.
    p.DMINX = finiteOr(s.DMINX, start.DMINX), p.DMAXX = finiteOr(s.DMAXX, start.DMAXX);
    p.MINT = finiteOr(s.MINT, start.MINT), p.MAXT = finiteOr(s.MAXT, start.MAXT);
    p.STEP = stepOr(s.STEP, start.STEP);
    p.TITLE = cutToCharacters(s.TITLE, titleCapacity);
    p.HORSTR = lessonText(s.HORSTR), p.VERTSTR = lessonText(s.VERTSTR);
    // The parameters in force are A..F (sliders and the dialog both set them).
    p.sliders = controls.sliders;
    // Clamping comes before the order test because it can make the ends meet:
    // 1500000000..2000000000 becomes 1000000000 twice, and the slider then takes its default
    // -5..5.
    for (SliderBounds& b : p.sliders) {
        b.from = std::clamp(b.from, -maxSliderBound, maxSliderBound);
        b.to = std::clamp(b.to, -maxSliderBound, maxSliderBound);
        if (b.from >= b.to) b = SliderBounds{};
    }
    p.DCOLOR = rgb(s.DCOLOR), p.COLORAXES = rgb(s.COLORAXES), p.COLORFONT = rgb(s.COLORFONT);
    p.COLORTICK = rgb(s.COLORTICK), p.PCOLOR = rgb(s.PCOLOR), p.BCOLOR = rgb(s.BCOLOR);
    p.DRAWSPEED = std::clamp(s.DRAWSPEED, 0, maxLessonSpeed);
    p.AREACHOICE = methodOr(s.AREACHOICE);
    // The subintervals prompt stores a negative count; as a count it means at least one.
    p.SUB = std::clamp(s.SUB, 1, maxSubintervals);
    // As the series window keeps them: the end within its range, the start at or below it.
    p.KEND = std::clamp(s.KEND, 0, lastSeriesIndex);
    // Uses the KEND already clamped on the line before, which is at least 0, so the bounds given
    // to std::clamp are in order. KSTART 8 with KEND 5 is stored as 5.
    p.KSTART = std::clamp(s.KSTART, 0, p.KEND);
    p.XCOL = std::clamp(s.XCOL, 1, maxDataColumn), p.YCOL = std::clamp(s.YCOL, 1, maxDataColumn);
    p.SYMBOLTYPE = symbolOr(s.SYMBOLTYPE);
    if (table != nullptr && table->THEREISDATA) {
        p.data.columns = std::clamp(table->LASTCOL, 1, maxDataColumn);
        for (std::int32_t r = 1; r <= std::min(table->LASTROW, maxDataRow); ++r) {
            std::vector<double> row;
            // Every row gets exactly `columns` values. A cell without a value is set to NaN again
            // after the call, whatever the call left in v, so later cells keep their column.
            for (std::int32_t c = 1; c <= p.data.columns; ++c) {
                double v = std::nan("");
                if (!table->cellValue(c, r, v)) v = std::nan("");
                row.push_back(dataValue(v));
            }
            p.data.rows.push_back(std::move(row));
        }
    }
    // A plot with nothing drawn on it keeps no curves: the page opens with its own curve.
    if (controls.drawn != nullptr && !controls.drawn->entries().empty()) {
        // Copies the entries, so fitting them below leaves the plot's record alone. `places`
        // starts empty, as these curves were not read from a file.
        PageCurves curves{controls.drawn->entries(), controls.drawn->clearing(), {}};
        const DrawnState drawnStart;
        for (DrawnEntry& e : curves.entries) {
            // Must run before fitDrawnEntry, which then also turns infinite points taken from the
            // table into missing ones. The columns are the page's clamped XCOL and YCOL.
            if (e.kind == DrawnKind::DataPlot && e.points.empty() && table != nullptr)
                e.points = dataPlotPoints(*table, p.XCOL, p.YCOL);
            fitDrawnEntry(e, drawnStart);
        }
        p.curves = std::move(curves);
    }
    return p;
}

// Each cast assigns one base part of the state and leaves its other members alone. PAR is filled
// from the same six values as A..F, so the two agree afterwards.
void applyPageFields(const Page& p, State& s) {
    static_cast<DrawingFields&>(s) = p;
    static_cast<PageStateFields&>(s) = p;
    static_cast<FormulaParameters&>(s) = p;
    s.TITLE = cutToCharacters(p.TITLE, titleCapacity);
    s.PAR = pageParameters(p);
}

// CHOICE is set first because CHOSEN works on the state's mode, and the page's fields go in last
// so that they win over whatever CHOSEN put there.
void applyPage(const Page& page, State& s, std::int32_t screenWidth, std::int32_t screenHeight) {
    s.CHOICE = page.CHOICE;
    CHOSEN(s, screenWidth, screenHeight);
    applyPageFields(page, s);
}

std::string pageDataText(const PageData& data) {
    std::string text;
    for (const std::vector<double>& row : data.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += ' ';
            if (std::isnan(row[c])) {
                text += "nan";
                continue;
            }
            char buf[32];
            // to_chars without a precision writes the shortest text that reads back as the same
            // double, with a point whatever the locale: 0.1 gives "0.1". The longest such text is
            // 24 characters, so 32 are enough.
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, row[c]);
            text.append(buf, ec == std::errc{} ? end : buf);
        }
        text += '\n';
    }
    return text;
}

DrawnState pageDrawnState(const Page& p) {
    return DrawnState{p, p};
}

std::array<double, 6> pageParameters(const Page& page) {
    return {page.A, page.B, page.C, page.D, page.E, page.F};
}

DrawnRecord recordOf(const PageCurves& curves) {
    DrawnRecord record;
    // The clearing is set before the entries are added; clearing afterwards would concern a record
    // that already holds them.
    record.clear(curves.clearing);
    for (const DrawnEntry& e : curves.entries)
        record.add(e);
    return record;
}

// Each entry is parsed in a State of its own, restored from what that curve read. Entries derived
// from a curve are checked by SFUNC alone, even when their mode is parametric.
std::optional<CurveFormulaFault> unparsedCurveFormula(const PageCurves& curves) {
    for (std::size_t i = 0; i < curves.entries.size(); ++i) {
        const DrawnEntry& e = curves.entries[i];
        if (e.kind != DrawnKind::ModeCurve && !derivedFromCurve(e.kind)) continue;
        State s;
        restoreDrawnState(e.state, s);
        Evaluator ev(s);
        const bool parametric = e.kind == DrawnKind::ModeCurve && s.CHOICE == modes::parametric;
        const std::vector<std::string> formulas =
            parametric ? std::vector{s.XFUNC, s.YFUNC} : std::vector{s.SFUNC};
        for (const std::string& f : formulas) {
            // The flag is the only result looked at, so it is lowered before each PARSE; the
            // parsed value itself is dropped.
            ev.TOKENERROR = false;
            (void)ev.PARSE(f, 0);
            if (ev.TOKENERROR) {
                // Curves are counted from 1 in the message, so entry 0 is reported as curves[1].
                // Line and column stay 0 when the entry has no recorded place, and curveFaultText
                // then leaves the position out.
                CurveFormulaFault fault{i + 1, f, 0, 0};
                if (i < curves.places.size()) std::tie(fault.line, fault.column) = curves.places[i];
                return fault;
            }
        }
    }
    return std::nullopt;
}

std::string curveFaultText(const CurveFormulaFault& fault) {
    std::string text;
    if (fault.line > 0)
        text = "line " + std::to_string(fault.line) + ", column " + std::to_string(fault.column) + ": ";
    return text + "curves[" + std::to_string(fault.curve) +
           "]: the formula does not parse: " + excerpt(fault.formula);
}

std::string pageDrawingRefusal(const Page& page) {
    if (!page.curves) {
        // A data page whose formula is exactly "0" is let through without asking modeCurveRefusal.
        if (page.CHOICE == modes::data && page.SFUNC == "0") return {};
        State s;
        applyPage(page, s, 0, 0);
        // Sequence options are passed on only in the rectangular and data modes; in the others the
        // curve is judged as an ordinary one.
        const bool sequenceMode = page.CHOICE == modes::rectangular || page.CHOICE == modes::data;
        return modeCurveRefusal(s, sequenceMode ? sequenceOptions(page) : std::nullopt);
    }
    for (std::size_t i = 0; i < page.curves->entries.size(); ++i) {
        const DrawnEntry& e = page.curves->entries[i];
        if (e.kind != DrawnKind::ModeCurve) continue;
        State s;
        restoreDrawnState(e.state, s);
        if (std::string why = modeCurveRefusal(s, e.sequence); !why.empty())
            return "curves[" + std::to_string(i + 1) + "]: " + why;
    }
    return {};
}

std::optional<IntegralLabels> curveResults(const State& s, const PageCurves& curves) {
    // The reverse iterators make this the last integral curve in drawing order, so later integrals
    // take precedence over earlier ones.
    const auto last = std::find_if(curves.entries.rbegin(), curves.entries.rend(), [](const DrawnEntry& e) {
        return e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::integrals;
    });
    if (last == curves.entries.rend()) return std::nullopt;
    // Works on a copy: the window comes from s, the formula and method from the curve. FILLRECT is
    // run for the figures it returns, and the NullCanvas takes its drawing.
    State w = s;
    restoreDrawnState(last->state, w);
    Evaluator ev(w);
    NullCanvas nowhere;
    return FILLRECT(w, ev, nowhere);
}

void applyPageData(const Page& page, DataTable& table, const std::string& name) {
    // The reader has checked the rows against the table's size, so the load cannot fail.
    (void)table.loadTextData(pageDataText(page.data), name, page.data.columns);
    // A page without rows must leave a table that reports no data; capturePage tests this same
    // flag before it reads any cell.
    if (page.data.rows.empty()) table.THEREISDATA = false;
}

} // namespace ximo
