// Pages of a lesson: taken from the shared state and put back into it.
#include "lesson/lesson.h"

#include "datatable/data_plot.h"
#include "graph/mode_curve.h"
#include "plot/null_canvas.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace ximo {

namespace {

constexpr std::array<std::pair<char, std::string_view>, 5> modeNames{
    {{'1', "rectangular"}, {'2', "polar"}, {'3', "parametric"}, {'4', "data"}, {'5', "integral"}}};
constexpr std::array<std::pair<char, std::string_view>, 5> methodNames{
    {{'1', "left"}, {'2', "right"}, {'3', "mid"}, {'4', "trapezoid"}, {'5', "simpson"}}};

template <std::size_t N>
std::string_view nameOf(const std::array<std::pair<char, std::string_view>, N>& table, char c) {
    for (const auto& [code, name] : table)
        if (code == c) return name;
    return {};
}

template <std::size_t N>
std::optional<char> codeOf(const std::array<std::pair<char, std::string_view>, N>& table,
                           std::string_view n) {
    for (const auto& [code, name] : table)
        if (name == n) return code;
    return std::nullopt;
}

bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

bool operator==(const SequenceOptions& a, const SequenceOptions& b) {
    return a.joinPoints == b.joinPoints && a.symbol == b.symbol;
}

bool operator==(const PageData& a, const PageData& b) {
    if (a.columns != b.columns || a.rows.size() != b.rows.size()) return false;
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
        if (a.rows[r].size() != b.rows[r].size()) return false;
        for (std::size_t c = 0; c < a.rows[r].size(); ++c)
            if (!sameValue(a.rows[r][c], b.rows[r][c])) return false;
    }
    return true;
}

bool operator==(const PageCurves& a, const PageCurves& b) {
    if (a.clearing != b.clearing || a.entries.size() != b.entries.size()) return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const DrawnEntry& x = a.entries[i];
        const DrawnEntry& y = b.entries[i];
        if (x.kind != y.kind || !(x.state == y.state) || x.sequence != y.sequence || x.value != y.value ||
            x.picture != y.picture || x.points.size() != y.points.size())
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

Page capturePage(const State& s, const PageControls& controls, DataTable* table) {
    Page p;
    p.CHOICE = s.CHOICE >= '1' && s.CHOICE <= '5' ? s.CHOICE : '1';
    p.SFUNC = s.SFUNC, p.XFUNC = s.XFUNC, p.YFUNC = s.YFUNC, p.SERIESFUNC = s.SERIESFUNC;
    p.FSTR = s.FSTR, p.XSTR = s.XSTR, p.YSTR = s.YSTR;
    p.MINX = s.MINX, p.MAXX = s.MAXX, p.MINY = s.MINY, p.MAXY = s.MAXY;
    p.DMINX = s.DMINX, p.DMAXX = s.DMAXX, p.MINT = s.MINT, p.MAXT = s.MAXT;
    p.STEP = s.STEP;
    p.ROOTN = s.ROOTN;
    p.TITLE = s.TITLE, p.HORSTR = s.HORSTR, p.VERTSTR = s.VERTSTR;
    // The parameters in force are A..F (sliders and the dialog both set them).
    p.PAR = {s.A, s.B, s.C, s.D, s.E, s.F};
    p.sliders = controls.sliders;
    p.DCOLOR = s.DCOLOR, p.COLORAXES = s.COLORAXES, p.COLORFONT = s.COLORFONT;
    p.COLORTICK = s.COLORTICK, p.PCOLOR = s.PCOLOR, p.BCOLOR = s.BCOLOR;
    p.DRAWSPEED = s.DRAWSPEED;
    p.sequence = controls.sequence;
    p.sequenceOptions = controls.sequenceOptions;
    p.AREACHOICE = methodName(s.AREACHOICE).empty() ? '4' : s.AREACHOICE;
    // The subintervals prompt stores a negative count; as a count it means at least one.
    p.SUB = std::clamp<std::int32_t>(s.SUB, 1, 2000);
    p.FIRSTNEWT = s.FIRSTNEWT;
    p.KSTART = s.KSTART, p.KEND = s.KEND;
    p.XCOL = s.XCOL, p.YCOL = s.YCOL;
    p.SYMBOLTYPE = s.SYMBOLTYPE >= 1 && s.SYMBOLTYPE <= 4 ? s.SYMBOLTYPE : 1;
    p.JOINANS = s.JOINANS;
    if (table != nullptr && table->THEREISDATA) {
        p.data.columns = table->LASTCOL;
        for (std::int32_t r = 1; r <= table->LASTROW; ++r) {
            std::vector<double> row;
            for (std::int32_t c = 1; c <= table->LASTCOL; ++c) {
                double v = std::nan("");
                if (!table->cellValue(c, r, v)) v = std::nan("");
                row.push_back(v);
            }
            p.data.rows.push_back(std::move(row));
        }
    }
    // A plot with nothing drawn on it keeps no curves: the page opens with its own curve.
    if (controls.drawn != nullptr && !controls.drawn->entries().empty()) {
        PageCurves curves{controls.drawn->entries(), controls.drawn->clearing()};
        for (DrawnEntry& e : curves.entries)
            if (e.kind == DrawnKind::DataPlot && e.points.empty() && table != nullptr)
                e.points = dataPlotPoints(*table, s.XCOL, s.YCOL);
        p.curves = std::move(curves);
    }
    return p;
}

void applyPageFields(const Page& p, State& s) {
    s.CHOICE = p.CHOICE;
    s.SFUNC = p.SFUNC, s.XFUNC = p.XFUNC, s.YFUNC = p.YFUNC, s.SERIESFUNC = p.SERIESFUNC;
    s.FSTR = p.FSTR, s.XSTR = p.XSTR, s.YSTR = p.YSTR;
    s.MINX = p.MINX, s.MAXX = p.MAXX, s.MINY = p.MINY, s.MAXY = p.MAXY;
    s.DMINX = p.DMINX, s.DMAXX = p.DMAXX, s.MINT = p.MINT, s.MAXT = p.MAXT;
    s.STEP = p.STEP;
    s.ROOTN = p.ROOTN;
    s.TITLE = p.TITLE.substr(0, titleCapacity), s.HORSTR = p.HORSTR, s.VERTSTR = p.VERTSTR;
    s.PAR = p.PAR;
    s.A = p.PAR[0], s.B = p.PAR[1], s.C = p.PAR[2], s.D = p.PAR[3], s.E = p.PAR[4], s.F = p.PAR[5];
    s.DCOLOR = p.DCOLOR, s.COLORAXES = p.COLORAXES, s.COLORFONT = p.COLORFONT;
    s.COLORTICK = p.COLORTICK, s.PCOLOR = p.PCOLOR, s.BCOLOR = p.BCOLOR;
    s.DRAWSPEED = p.DRAWSPEED;
    s.AREACHOICE = p.AREACHOICE;
    s.SUB = p.SUB;
    s.FIRSTNEWT = p.FIRSTNEWT;
    s.KSTART = p.KSTART, s.KEND = p.KEND;
    s.XCOL = p.XCOL, s.YCOL = p.YCOL;
    s.SYMBOLTYPE = p.SYMBOLTYPE;
    s.JOINANS = p.JOINANS;
}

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
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, row[c]);
            text.append(buf, ec == std::errc{} ? end : buf);
        }
        text += '\n';
    }
    return text;
}

DrawnState pageDrawnState(const Page& p) {
    DrawnState d;
    d.CHOICE = p.CHOICE;
    d.SFUNC = p.SFUNC, d.XFUNC = p.XFUNC, d.YFUNC = p.YFUNC;
    d.DMINX = p.DMINX, d.DMAXX = p.DMAXX, d.MINT = p.MINT, d.MAXT = p.MAXT, d.STEP = p.STEP;
    d.A = p.PAR[0], d.B = p.PAR[1], d.C = p.PAR[2], d.D = p.PAR[3], d.E = p.PAR[4], d.F = p.PAR[5];
    d.ROOTN = p.ROOTN;
    d.DCOLOR = p.DCOLOR, d.BCOLOR = p.BCOLOR;
    d.AREACHOICE = p.AREACHOICE, d.SUB = p.SUB;
    d.SYMBOLTYPE = p.SYMBOLTYPE, d.JOINANS = p.JOINANS;
    return d;
}

DrawnRecord recordOf(const PageCurves& curves) {
    DrawnRecord record;
    record.clear(curves.clearing);
    for (const DrawnEntry& e : curves.entries)
        record.add(e);
    return record;
}

std::optional<CurveFormulaFault> unparsedCurveFormula(const PageCurves& curves) {
    for (std::size_t i = 0; i < curves.entries.size(); ++i) {
        const DrawnEntry& e = curves.entries[i];
        if (e.kind != DrawnKind::ModeCurve) continue;
        State s;
        restoreDrawnState(e.state, s);
        Evaluator ev(s);
        const std::vector<std::string> formulas =
            s.CHOICE == modes::parametric ? std::vector{s.XFUNC, s.YFUNC} : std::vector{s.SFUNC};
        for (const std::string& f : formulas) {
            ev.TOKENERROR = false;
            (void)ev.PARSE(f, 0);
            if (ev.TOKENERROR) return CurveFormulaFault{i + 1, f};
        }
    }
    return std::nullopt;
}

std::string pageDrawingRefusal(const Page& page) {
    if (!page.curves) {
        if (page.CHOICE == modes::data && page.SFUNC == "0") return {};
        State s;
        applyPage(page, s, 0, 0);
        const bool sequence =
            page.sequence && (page.CHOICE == modes::rectangular || page.CHOICE == modes::data);
        return modeCurveRefusal(s, sequence ? std::optional(page.sequenceOptions) : std::nullopt);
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
    const auto last = std::find_if(curves.entries.rbegin(), curves.entries.rend(), [](const DrawnEntry& e) {
        return e.kind == DrawnKind::ModeCurve && e.state.CHOICE == modes::integrals;
    });
    if (last == curves.entries.rend()) return std::nullopt;
    State w = s;
    restoreDrawnState(last->state, w);
    Evaluator ev(w);
    NullCanvas nowhere;
    return FILLRECT(w, ev, nowhere);
}

void applyPageData(const Page& page, DataTable& table, const std::string& name) {
    // The reader has checked the rows against the table's size, so the load cannot fail.
    (void)table.loadTextData(pageDataText(page.data), name, page.data.columns);
    if (page.data.rows.empty()) table.THEREISDATA = false;
}

} // namespace ximo
