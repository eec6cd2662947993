// The point sources of the curve kinds: how a point of y = f(x), r = f(t), (x(t), y(t)) or a
// sequence is computed from the value of its variable. The walks draw with them, and trace
// and Fit Curve read the curves through them, so all three meet the same points. Include it
// in .cpp files only (it brings in the compiled program's header, like formula.h).
#pragma once

#include "expr/evaluator.h"
#include "plot/curve_point.h"
#include "plot/formula.h"
#include "plot/formula_form.h"
#include "plot/lookahead.h"
#include "plot/plot_surface.h"
#include "state/state.h"

#include <cmath>
#include <utility>
#include <vector>

namespace ximo {

/// What a walk tells a source of its grid, so that the source fetches its values ahead (see
/// Lookahead). A source given none evaluates every point on its own, with the same values.
struct WalkGrid {
    double step = 0;
    double h = 0;  // the probe offset
    double to = 0; // the end of the range
    std::vector<Lookahead::Probe> probes;
};

/// y = f(x): SFUNC of X.
class FunctionPoints {
  public:
    /// With an order other than value: y = f'(x) or f''(x) of SFUNC, no value where the
    /// derivative does not exist.
    FunctionPoints(State& s, Evaluator& ev, FormulaForm form = FormulaForm::Compiled, WalkGrid grid = {},
                   DerivativeOrder order = DerivativeOrder::value)
        : m_s(s), m_ev(ev), m_f(ev, s.SFUNC, form, order, 'X'),
          m_ahead(m_f, s, 'X', grid.step, grid.h, grid.to, std::move(grid.probes)) {}
    FunctionPoints(const FunctionPoints&) = delete;
    FunctionPoints& operator=(const FunctionPoints&) = delete;

    /// The walk has arrived at the grid value x.
    void arrive(double x) { m_ahead.arrive(x); }
    /// f(x), with X set to x and the evaluator's flags telling of it.
    double value(double x) {
        m_s.X = x;
        return m_ahead(x);
    }
    CurvePoint at(double x) {
        const double y = value(x);
        return {x, x, y, 0, defined()};
    }
    bool defined() const { return !m_ev.MATHERROR && !m_ev.TOKENERROR; }

  private:
    State& m_s;
    Evaluator& m_ev;
    Formula m_f;
    Lookahead m_ahead;
};

/// f at whole numbers: the terms of SFUNC.
class SequencePoints : public FunctionPoints {
  public:
    using FunctionPoints::FunctionPoints;
    /// The index of the term nearest to x, halves to even (never a negative zero).
    static double index(double x) { return std::nearbyint(x) + 0.0; }
};

/// r = f(t): SFUNC of T, placed at the angle t.
class PolarPoints {
  public:
    PolarPoints(State& s, Evaluator& ev, FormulaForm form = FormulaForm::Compiled, WalkGrid grid = {})
        : m_s(s), m_ev(ev), m_f(ev, s.SFUNC, form),
          m_ahead(m_f, s, 'T', grid.step, grid.h, grid.to, std::move(grid.probes)) {}
    PolarPoints(const PolarPoints&) = delete;
    PolarPoints& operator=(const PolarPoints&) = delete;

    /// The point at r and the angle t: sine and cosine in extended precision, the products
    /// rounded to double.
    static WorldPoint place(double r, double t) {
        const long double lr = r, lt = t;
        return {static_cast<double>(lr * std::cos(lt)), static_cast<double>(lr * std::sin(lt))};
    }

    void arrive(double t) { m_ahead.arrive(t); }
    /// r at t, with T set to t and the evaluator's flags telling of it.
    double r(double t) {
        m_s.T = t;
        return m_ahead(t);
    }
    CurvePoint at(double t) {
        const double v = r(t);
        return pointOf(v, t);
    }
    /// The point of the value v = r(t) just computed.
    CurvePoint pointOf(double v, double t) const {
        const WorldPoint p = place(v, t);
        return {t, p.x, p.y, v, !m_ev.MATHERROR && !m_ev.TOKENERROR};
    }

  private:
    State& m_s;
    Evaluator& m_ev;
    Formula m_f;
    Lookahead m_ahead;
};

/// (x(t), y(t)): XFUNC and YFUNC of T.
class ParametricPoints {
  public:
    ParametricPoints(State& s, Evaluator& ev, FormulaForm form = FormulaForm::Compiled, WalkGrid grid = {})
        : m_s(s), m_ev(ev), m_xf(ev, s.XFUNC, form), m_yf(ev, s.YFUNC, form),
          m_xAhead(m_xf, s, 'T', grid.step, grid.h, grid.to),
          m_yAhead(m_yf, s, 'T', grid.step, grid.h, grid.to, std::move(grid.probes)) {}
    ParametricPoints(const ParametricPoints&) = delete;
    ParametricPoints& operator=(const ParametricPoints&) = delete;

    void arrive(double t) {
        m_xAhead.arrive(t);
        m_yAhead.arrive(t);
    }
    double xAt(double t) {
        m_s.T = t;
        return m_xAhead(t);
    }
    double yAt(double t) {
        m_s.T = t;
        return m_yAhead(t);
    }
    /// y first, then x, both anew; the evaluator's flags tell of x afterwards.
    CurvePoint at(double t) {
        const double py = yAt(t);
        const bool yDefined = !m_ev.MATHERROR && !m_ev.TOKENERROR;
        const double px = xAt(t);
        return {t, px, py, 0, yDefined && !m_ev.MATHERROR && !m_ev.TOKENERROR};
    }

  private:
    State& m_s;
    Evaluator& m_ev;
    Formula m_xf, m_yf;
    Lookahead m_xAhead, m_yAhead;
};

} // namespace ximo
