// The curve walks: y = f(x), r = f(t), (x(t), y(t)) and f at whole numbers, drawn point
// by point on Image1 with their lines in the function value list.
#pragma once

#include "expr/derivative_order.h"
#include "expr/evaluator.h"
#include "plot/canvas.h"
#include "plot/curve_point.h"
#include "plot/formula_form.h"
#include "plot/plot_host.h"
#include "plot/primitives.h"
#include "state/state.h"

#include <string>

namespace ximo {

/// How EVALUATESEQ shows a term: the Sequence menu's "Join points" and marker choice.
struct SequenceOptions {
    bool joinPoints = false;
    SeqSymbol symbol = SeqSymbol::Circle;
};

/// How a walk ended. A walk whose variable stops moving (its step is too small for the
/// variable's size, so adding it changes nothing) stops there instead of running for ever.
struct WalkEnd {
    bool stalled = false;
    std::string message;  // for a stalled or refused walk: where and why it stopped
    bool refused = false; // it never started (walkRefusal)
};

/// The most points a walk may take: a longer one (a step of 1e-12 over [0, 1]) is refused
/// before it starts.
constexpr double maxWalkPoints = 10'000'000;

/// Why a walk from `from` to `to` by step is refused before it starts: its step is not above
/// 0, or it would take more than maxWalkPoints points (a range that runs backwards takes
/// none). Empty when it may run.
std::string walkRefusal(double from, double to, double step);

// Every walk expects DRAWING true, evaluates with ev (which must read s), lets the host
// pump between points and stops when DRAWING turns false; a formula that does not parse
// sets FUNCERROR and stops the walk where it is. The formulas are compiled once unless
// form asks for PARSE at every point (which gives the same picture and lines). Each
// returns how it ended, and tells `drawn` (if given) of the points of the curve it draws.

/// Draws SFUNC over DMINX..DMAXX by STEP, lifting the pen at poles and undefined stretches.
WalkEnd EVALUATEFN(State& s, Evaluator& ev, Canvas& image1, PlotHost& host,
                   FormulaForm form = FormulaForm::Compiled, const CurvePointSink* drawn = nullptr);
/// Draws the derivative f' or f'' of SFUNC (order first or second) as EVALUATEFN draws
/// SFUNC, with the same grid, probes and value lines; the pen lifts where the derivative
/// does not exist as where a formula has no value.
WalkEnd walkDerivative(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, DerivativeOrder order,
                       const CurvePointSink* drawn = nullptr);
/// Draws the polar curve r = SFUNC(t) for t over MINT..MAXT by STEP.
WalkEnd EVALUATEPN(State& s, Evaluator& ev, Canvas& image1, PlotHost& host,
                   FormulaForm form = FormulaForm::Compiled, const CurvePointSink* drawn = nullptr);
/// Draws the parametric curve (XFUNC(t), YFUNC(t)) for t over MINT..MAXT by STEP.
WalkEnd EVALUATEPAR(State& s, Evaluator& ev, Canvas& image1, PlotHost& host,
                    FormulaForm form = FormulaForm::Compiled, const CurvePointSink* drawn = nullptr);
/// Shows SFUNC at the whole numbers from DMINX (rounded) to DMAXX as markers or bars.
WalkEnd EVALUATESEQ(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, const SequenceOptions& options,
                    FormulaForm form = FormulaForm::Compiled, const CurvePointSink* drawn = nullptr);

} // namespace ximo
