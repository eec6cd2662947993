// The four curve walks: one loop walks the variable over its range, and each curve says
// how it evaluates, draws and lists its points.
#include "plot/curve_walks.h"

#include "plot/curve_sources.h"
#include "plot/lookahead.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"

#include <cmath>

namespace ximo {

namespace {

const std::string sevenBlanks(7, ' ');

bool inFixedBand(double v, double low) {
    const double a = std::fabs(v);
    return low < a && a < 1000000;
}

// The probe points of the curves, computed as the curves compute them.
double beforePrevious(double x, double step, double h) {
    return x - step - h;
}
double justAfter(double x, double, double h) {
    return x + h;
}
double previous(double t, double step, double) {
    return t - step;
}

/// What every curve shares: the state, the evaluator, the plot surfaces, the range and the
/// few ways in which the walks differ.
struct CurveBase {
    State& s;
    Evaluator& ev;
    Canvas& image1;
    PlotHost& host;
    double& var;  // the state's variable, X or T: left where the walk stops
    char name;    // its letter in messages
    double start; // the range as given
    double from;  // the first value of the walk
    double to;    // the walk goes on while the variable is at most this
    double step;
    bool keepsListOnSlider = false;        // a slider redraw leaves the value list as it is
    bool gapEndingAtToStops = false;       // an undefined stretch that ends exactly at `to` ends the walk
    bool showsAfterGapNextRound = false;   // the value found after a gap is shown by the next round
    const CurvePointSink* drawn = nullptr; // told of the points of the curve drawn

    void report(const CurvePoint& p) const {
        if (drawn != nullptr) (*drawn)(p);
    }
};

/// The plot loop of every curve. Curve adds to CurveBase:
///   void evaluate(double at)           the curve at a value of the walk; the flags tell of it
///   void plotPoint(double at)          puts the pen on the curve (the first point, after a gap)
///   void addLine(double at, bool first) lists a value (none where the curve is undefined)
///   double point(double at)            draws a defined value; returns where the walk goes on
///   double finish(double at)           the end of the range; returns where the variable ends
/// A walk whose variable stops moving (the step is lost in its size) stops there with a
/// message instead of running for ever.
template <class Curve> WalkEnd walkCurve(Curve& c) {
    State& s = c.s;
    Evaluator& ev = c.ev;
    if (!(s.ANIM && c.keepsListOnSlider)) c.host.clearValues();
    s.OUTERROR = 0;
    ev.MATHERROR = ev.TOKENERROR = false;
    s.FUNCERROR = false;

    double x = c.from;
    auto leave = [&] {
        c.var = x;
        return WalkEnd{};
    };
    auto stalled = [&] {
        c.var = x;
        const std::string name(1, c.name);
        return WalkEnd{true, "The plot stopped at " + name + " = " + generalText(x, 15) +
                                 ": adding the step " + generalText(c.step, 15) + " no longer changes " +
                                 name + "."};
    };
    auto badFormula = [&] { return ev.TOKENERROR || s.OUTERROR != 0; };
    // x := x + step; false when that leaves x where it was inside the range.
    auto stepOn = [&] {
        const double next = x + c.step;
        if (next == x && x <= c.to) return false;
        x = next;
        return true;
    };
    // Steps over an undefined stretch; false when the variable stops moving in it.
    auto skipGap = [&] {
        while (ev.MATHERROR && x + c.step <= c.to) {
            ev.MATHERROR = false;
            if (!stepOn()) return false;
            c.evaluate(x);
        }
        return true;
    };
    auto first = [&] {
        c.plotPoint(x);
        c.addLine(x, true);
    };

    c.evaluate(x);
    if (badFormula()) {
        s.FUNCERROR = true;
        return leave();
    }
    if (!ev.MATHERROR) {
        first();
    } else {
        if (!skipGap()) return stalled();
        if (c.showsAfterGapNextRound) {
            if (c.start + c.step <= x) x = x - c.step;
            ev.MATHERROR = false;
        } else if (!ev.MATHERROR) {
            first();
        }
    }
    if (!stepOn()) return stalled();

    while (x <= c.to && s.OUTERROR == 0 && s.DRAWING) {
        if (!c.host.pump() || !s.DRAWING) return leave();
        c.evaluate(x);
        if (badFormula()) {
            s.FUNCERROR = true;
            return leave();
        }
        if (ev.MATHERROR) {
            if (!skipGap()) return stalled();
            if (ev.MATHERROR || x > c.to || (c.gapEndingAtToStops && x == c.to)) return leave();
            if (c.showsAfterGapNextRound) continue;
            c.plotPoint(x);
        } else {
            x = c.point(x);
        }
        ev.MATHERROR = false;
        c.addLine(x, false);
        if (!stepOn()) return stalled();
    }
    // A walk cancelled before the loop (or between its rounds) draws nothing more: the end
    // of the range would otherwise be joined straight to the last point drawn.
    if (!s.DRAWING) return leave();
    c.var = c.finish(x);
    s.OUTERROR = 0;
    return {};
}

/// y = f(x) over DMINX..DMAXX.
struct Rectangular : CurveBase {
    double h; // the probe offset
    FunctionPoints curve;

    Rectangular(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form,
                DerivativeOrder order = DerivativeOrder::value)
        : CurveBase{s, ev, image1, host, s.X, 'x', s.DMINX, s.DMINX, s.DMAXX, s.STEP, true}, h(s.STEP * 0.01),
          curve(s, ev, form, {step, h, to, {beforePrevious, justAfter}}, order) {}

    double at(double x) { return curve.value(x); }
    void evaluate(double x) {
        curve.arrive(x);
        at(x);
    }
    // A point of the curve: drawn at x, whose value v is f(at).
    void plotAt(double x, double atX, double v) {
        PLOTPOINT(s, image1, x, v);
        report({atX, atX, v, 0, !ev.MATHERROR});
    }
    void sketchAt(double x, double v) {
        SKETCH(s, image1, host, x, v);
        report({x, x, v, 0, !ev.MATHERROR});
    }
    void plotPoint(double x) {
        const double v = at(x);
        plotAt(x, x, v);
    }
    // The first line shows a tiny value other than 0 in the exponent form, later lines as 0.
    void addLine(double x, bool first) {
        if (s.ANIM) return;
        const double v = at(x);
        if (ev.MATHERROR) return;
        const bool fixed = inFixedBand(v, 0.01) || (first ? v == 0 : std::fabs(v) < 1e-9);
        host.appendValue(fixed ? fixedText(x, 10, 3) + " " + fixedText(v, 12, 4)
                               : fixedText(x, 10, 3) + " " + sevenBlanks + sciText(v, 4, 2));
    }
    // Probes just before the previous and just after this value: a curve that crosses the
    // whole window, or stays beyond one edge, lifts the pen.
    double point(double x1) {
        const double y0 = at(x1 - step - h);
        const double y1 = at(x1 + h);
        if ((y0 < s.MINY && y1 > s.MAXY) || (y0 > s.MAXY && y1 < s.MINY) || (y0 < s.MINY && y1 < s.MINY) ||
            (y0 > s.MAXY && y1 > s.MAXY)) {
            plotAt(x1, x1 + h, y1); // drawn at x1 with the value just after it
        } else if (!std::isnan(y0) && !std::isnan(y1)) {
            const double v = at(x1);
            sketchAt(x1, v);
        } else if (x1 + h + step <= to) {
            const double x = x1 + h + step;
            const double v = at(x);
            if (!ev.MATHERROR) plotAt(x, x, v);
            return x;
        } else {
            return x1 + h;
        }
        return x1;
    }
    // The curve always ends exactly at DMAXX.
    double finish(double) {
        const double v = at(to);
        if (!ev.MATHERROR) {
            sketchAt(to, v);
            addLine(to, false);
        }
        host.closeValueList();
        return to;
    }
};

/// r = f(t) over MINT..MAXT.
struct Polar : CurveBase {
    PolarPoints curve;

    Polar(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form)
        : CurveBase{s, ev, image1, host, s.T, 't', s.MINT, s.MINT, s.MAXT, s.STEP, false, true},
          curve(s, ev, form, {step, 0, to, {previous}}) {}

    double r(double t) { return curve.r(t); }
    void evaluate(double t) {
        curve.arrive(t);
        r(t);
    }
    // The point of v = r(t), computed last or earlier (its flags then tell of a later value).
    void plotAt(double v, double t) {
        const CurvePoint p = curve.pointOf(v, t);
        PLOTPOINT(s, image1, p.x, p.y);
        report(p);
    }
    void sketchAt(double v, double t) {
        const CurvePoint p = curve.pointOf(v, t);
        SKETCH(s, image1, host, p.x, p.y);
        report(p);
    }
    void plotPoint(double t) {
        const double v = r(t);
        plotAt(v, t);
    }
    void addLine(double t, bool) {
        if (s.ANIM) return;
        const double v = r(t);
        if (ev.MATHERROR) return;
        host.appendValue(inFixedBand(v, 0.01) || v == 0
                             ? fixedText(t, 10, 3) + " " + fixedText(v, 12, 4)
                             : fixedText(t, 10, 3) + "," + sevenBlanks + sciText(v, 4, 2));
    }
    // Only a jump across the whole y range within one step lifts the pen.
    double point(double t1) {
        const double r0 = r(t1 - step);
        const double r1 = r(t1);
        if ((r0 < s.MINY && r1 > s.MAXY) || (r0 > s.MAXY && r1 < s.MINY)) {
            plotAt(r1, t1);
        } else if (!std::isnan(r0) && !std::isnan(r(t1))) {
            sketchAt(r1, t1);
        } else if (t1 + step <= to) {
            const double t = t1 + step;
            const double next = r(t);
            if (!ev.MATHERROR) plotAt(next, t);
            return t;
        }
        return t1;
    }
    double finish(double) {
        const double v = r(to);
        if (!ev.MATHERROR) {
            sketchAt(v, to);
            addLine(to, false);
        }
        return to;
    }
};

/// (x(t), y(t)) over MINT..MAXT. Every evaluation resets the flags, so they tell of y.
struct Parametric : CurveBase {
    ParametricPoints curve;

    Parametric(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form)
        : CurveBase{s, ev, image1, host, s.T, 't', s.MINT, s.MINT, s.MAXT, s.STEP, false, true},
          curve(s, ev, form, {step, 0, to, {previous}}) {}

    double xAt(double t) { return curve.xAt(t); }
    double yAt(double t) { return curve.yAt(t); }
    // x, then y (only when no input/output code is pending).
    void evaluate(double t) {
        curve.arrive(t);
        xAt(t);
        if (s.OUTERROR == 0) yAt(t);
    }
    void plotPoint(double t) {
        const CurvePoint p = curve.at(t);
        PLOTPOINT(s, image1, p.x, p.y);
        report(p);
    }
    void addLine(double t, bool) {
        if (s.ANIM) return;
        const double px = xAt(t);
        const double py = yAt(t);
        if (ev.MATHERROR) return;
        host.appendValue(fixedText(t, 10, 3) + " " + fixedText(px, 12, 4) + " " + fixedText(py, 12, 4));
    }
    double point(double t1) {
        const double y0 = yAt(t1 - step);
        const double y1 = yAt(t1);
        if ((y0 < s.MINY && y1 > s.MAXY) || (y0 > s.MAXY && y1 < s.MINY)) {
            plotPoint(t1);
        } else if (!std::isnan(y0) && !std::isnan(yAt(t1))) {
            const CurvePoint p = curve.at(t1);
            SKETCH(s, image1, host, p.x, p.y);
            report(p);
        } else if (t1 + step <= to) {
            const double t = t1 + step;
            evaluate(t);
            if (!ev.MATHERROR) plotPoint(t);
            return t;
        }
        return t1;
    }
    // No segment to the end of the range: the curve ends at its last grid value.
    double finish(double t) { return t; }
};

/// f at the whole numbers from DMINX (rounded) to DMAXX, as markers or bars. Nothing is
/// shown after an undefined stretch until the next round of the loop.
struct Sequence : CurveBase {
    SequenceOptions options;
    SequencePoints curve;
    double v = 0; // f at the last index of the walk

    // Starts at DMINX's nearest whole number.
    Sequence(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, const SequenceOptions& options,
             FormulaForm form)
        : CurveBase{s,       ev, image1, host,  s.X, 'x', s.DMINX, SequencePoints::index(s.DMINX),
                    s.DMAXX, 1,  false,  false, true},
          options(options), curve(s, ev, form, {step, 0, to, {}}) {}

    void evaluate(double n) {
        curve.arrive(n);
        v = curve.value(n);
    }
    // At the first index a NaN is drawn like a value inside the window; later it shows nothing.
    void show(double n, bool first) {
        const bool inside = s.MINY <= v && v <= s.MAXY;
        const bool below = v < s.MINY;
        if (inside || below || (first && std::isnan(v)) || v > s.MAXY) report({n, n, v, 0, !std::isnan(v)});
        if (inside || below || (first && std::isnan(v))) {
            if (options.joinPoints) {
                PLOTPOINT(s, image1, n, v);
                SKETCH(s, image1, host, n + 1, v);
            } else {
                PLOTSEQ(s, image1, host, n, v, options.symbol);
            }
        } else if (v > s.MAXY) {
            if (options.joinPoints) {
                PLOTPOINT(s, image1, n, s.MAXY);
                SKETCH(s, image1, host, n + 1, v);
            } else {
                PLOTSEQ(s, image1, host, n, s.MAXY + 3, options.symbol);
            }
        }
    }
    // Only the first index is shown through here.
    void plotPoint(double n) { show(n, true); }
    void addLine(double n, bool) {
        host.appendValue(inFixedBand(v, 0.001) || v == 0
                             ? fixedText(n, 10, 3) + " " + fixedText(v, 12, 4)
                             : fixedText(n, 10, 3) + " " + sevenBlanks + sciText(v, 4, 2));
    }
    double point(double n) {
        show(n, false);
        return n;
    }
    double finish(double n) { return n; }
};

} // namespace

WalkEnd EVALUATEFN(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form,
                   const CurvePointSink* drawn) {
    Rectangular curve(s, ev, image1, host, form);
    curve.drawn = drawn;
    return walkCurve(curve);
}

WalkEnd walkDerivative(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, DerivativeOrder order,
                       const CurvePointSink* drawn) {
    Rectangular curve(s, ev, image1, host, FormulaForm::Compiled, order);
    curve.drawn = drawn;
    return walkCurve(curve);
}

WalkEnd EVALUATEPN(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form,
                   const CurvePointSink* drawn) {
    Polar curve(s, ev, image1, host, form);
    curve.drawn = drawn;
    return walkCurve(curve);
}

WalkEnd EVALUATEPAR(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form,
                    const CurvePointSink* drawn) {
    Parametric curve(s, ev, image1, host, form);
    curve.drawn = drawn;
    return walkCurve(curve);
}

WalkEnd EVALUATESEQ(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, const SequenceOptions& options,
                    FormulaForm form, const CurvePointSink* drawn) {
    Sequence curve(s, ev, image1, host, options, form);
    curve.drawn = drawn;
    return walkCurve(curve);
}

std::string walkRefusal(double from, double to, double step) {
    if (!(step > 0)) return "the step must be greater than 0, got " + generalText(step, 6);
    if (from <= to && !((to - from) / step < maxWalkPoints))
        return "the range from " + generalText(from, 6) + " to " + generalText(to, 6) + " by " +
               generalText(step, 6) + " has more than " + fixedText(maxWalkPoints, 0, 0) + " points";
    return {};
}

} // namespace ximo
