// The results of a lesson page, computed as the window's commands compute them.
#include "lesson/page_results.h"

#include "expr/evaluator.h"
#include "graph/mode_curve.h"
#include "numeric/integrals.h"
#include "numeric/newton.h"
#include "plot/null_canvas.h"
#include "series/series_sum.h"
#include "text/number_text.h"

#include <cmath>
#include <optional>
#include <utility>

namespace ximo {

namespace {

// A host that hands the value lines on and stops the walk when the sink has enough.
class SinkHost : public PlotHost {
  public:
    SinkHost(State& s, ResultSink& out) : m_state(s), m_out(out) {}
    // Reports the flag that appendValue clears, so a sink that refuses a line brings the walk to
    // its end at the next pump.
    bool pump() override { return m_state.DRAWING; }
    void delay(int) override {}
    void appendValue(const std::string& text) override {
        // DRAWING is tested first, so value lines that still arrive after a refusal are dropped
        // and the sink is not asked again.
        if (m_state.DRAWING && !m_out.line(text)) m_state.DRAWING = false;
    }
    void clearValues() override {}

  private:
    State& m_state;
    ResultSink& m_out;
};

// The page's rows are in the lesson itself: the table never opens a CSV file here.
class NoCsvFiles : public CsvSource {
  public:
    CsvReadResult read(const std::string&, char, const CsvFieldSink&) const override {
        return {CsvReadResult::Status::Failed, "no CSV files here"};
    }
};

bool offersZerosAndSeries(char mode) {
    return mode == '1' || mode == '4' || mode == '5';
}

PageRun formulaFault(const std::string& formula) {
    PageRun run;
    run.formulaError = true;
    run.formula = formula;
    return run;
}

} // namespace

// Applies the page to a fresh State, then sets DRAWSPEED to 0 over whatever speed the page holds,
// since nobody watches this walk.
State pageState(const Page& page) {
    State s;
    applyPage(page, s, 0, 0);
    s.DRAWSPEED = 0;
    return s;
}

PageRun pageResults(const Page& page, ResultSink& out) {
    State s = pageState(page);
    Evaluator ev(s);
    NullCanvas canvas;
    SinkHost host(s, out);
    PageRun run;
    const char mode = page.CHOICE;
    const bool rectangular = mode == '1' || mode == '4';

    // Mode '1' lists its values even for the formula "0", while mode '4' needs another formula
    // because there "0" means that just the data is shown.
    if ((rectangular && (mode == '1' || page.SFUNC != "0")) || mode == '2' || mode == '3') {
        out.heading(ResultSection::Values, "Function values");
        const std::optional<SequenceOptions> sequence = rectangular ? sequenceOptions(page) : std::nullopt;
        if (std::string why = modeCurveRefusal(s, sequence); !why.empty()) {
            run.message = std::move(why);
        } else {
            // DRAWING must be on before the walk starts: pump returns it, and appendValue drops
            // lines while it is off.
            s.DRAWING = true;
            WalkEnd end;
            if (mode == '2')
                end = EVALUATEPN(s, ev, canvas, host);
            else if (mode == '3')
                end = EVALUATEPAR(s, ev, canvas, host);
            else if (page.SEQUENCE)
                end = EVALUATESEQ(s, ev, canvas, host, {page.SEQJOIN, page.SEQSYMBOL});
            else
                end = EVALUATEFN(s, ev, canvas, host);
            s.DRAWING = false;
            // A formula fault leaves the function at once, so the later sections are not computed.
            // A parametric page names both formulas, joined by " ; ", as the flag does not say
            // which one failed.
            if (s.FUNCERROR) return formulaFault(mode == '3' ? s.XFUNC + " ; " + s.YFUNC : s.SFUNC);
            if (end.stalled) run.message = end.message;
        }
    }

    if (mode == '5') {
        s.X = s.DMINX;
        // A trial parse at the lower end of the domain. Its value is thrown away; what counts is
        // TOKENERROR, which must be read before FILLRECT works with the formula.
        ev.PARSE(s.SFUNC, s.X);
        if (ev.TOKENERROR) return formulaFault(s.SFUNC);
        const IntegralLabels labels = FILLRECT(s, ev, canvas);
        // The three lines are chained with &&, so the first one the sink refuses ends the section.
        out.heading(ResultSection::Integral, "Integral results");
        (void)(out.line("Integral Approx=" + labels.Label3) && out.line("Area Approx=" + labels.Label5) &&
               out.line(labels.Label6 + labels.Label7));
    }

    if (offersZerosAndSeries(mode) && page.NEWTSTART && page.SFUNC != "0") {
        // The same trial parse, here at the start value, so a bad formula is reported before the
        // heading goes out.
        s.X = page.FIRSTNEWT;
        ev.PARSE(s.SFUNC, s.X);
        if (ev.TOKENERROR) return formulaFault(s.SFUNC);
        double x = page.FIRSTNEWT;
        out.heading(ResultSection::Newton,
                    "Newton-Raphson iterations from x = " + generalText(page.FIRSTNEWT, 10));
        // A refusal ends just this section; the series and the statistics still follow.
        for (const std::string& text : NEWT(s, ev, x))
            if (!out.line(text)) break;
    }

    if (offersZerosAndSeries(mode) && page.SERIESFUNC != "0") {
        const SeriesResult series = EVALUATESFN(s, ev);
        if (series.SFUNCERROR) return formulaFault(s.SERIESFUNC);
        out.heading(ResultSection::Series,
                    "Series sums, k = " + std::to_string(s.KSTART) + " to " + std::to_string(s.KEND));
        // The sum in Label5 is sent after the loop even when a term was refused, so a sink that
        // cuts the terms short can still end with the sum.
        for (const std::string& text : series.lines)
            if (!out.line(text)) break;
        (void)out.line(series.Label5);
    }

    if (!page.data.rows.empty()) {
        NoCsvFiles none;
        DataTable table(s, none);
        applyPageData(page, table, "page");
        table.Descriptive1Click();
        out.heading(ResultSection::Statistics, "Statistics");
        // Column 0 of the grid holds the row's label and the data columns start at 1. A cell is
        // padded on the left to 12 characters, so "2.5" gets 9 spaces; a longer one goes in whole
        // and pushes the rest of its row to the right.
        for (std::size_t row = 0; row < 4; ++row) {
            std::string text = table.statGrid[0][row] + ' ';
            for (std::int32_t c = 1; c <= table.LASTCOL; ++c) {
                const std::string& cell = table.statGrid[static_cast<std::size_t>(c)][row];
                text += (cell.size() < 12 ? std::string(12 - cell.size(), ' ') : std::string()) + cell;
            }
            if (!out.line(text)) break;
        }
    }
    return run;
}

} // namespace ximo
