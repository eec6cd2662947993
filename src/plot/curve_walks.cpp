// The four curve walks.
#include "plot/curve_walks.h"

#include "plot/formula.h"
#include "text/number_text.h"
#include "plot/plot_surface.h"

#include <cmath>

namespace ximo {

namespace {

const std::string sevenBlanks(7, ' ');


bool inFixedBand(double v, double low) {
    const double a = std::fabs(v);
    return low < a && a < 1000000;
}

// P(t) of a polar curve: sine and cosine in extended precision, products rounded to double.
double polarX(double r, double t) {
    return static_cast<double>(static_cast<long double>(r) * std::cos(static_cast<long double>(t)));
}
double polarY(double r, double t) {
    return static_cast<double>(static_cast<long double>(r) * std::sin(static_cast<long double>(t)));
}

} // namespace

void EVALUATEFN(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form) {
    Formula formula(ev, s.SFUNC, form);
    const double step = s.STEP;
    const double h = s.STEP * 0.01;
    auto f = [&](double at) {
        s.X = at;
        return formula();
    };
    enum class Rule { First, Loop };
    // The value line for x; none where f is undefined.
    auto addLine = [&](double at, Rule rule) {
        if (s.ANIM) return;
        const double v = f(at);
        if (ev.MATHERROR) return;
        const bool fixed = inFixedBand(v, 0.01) || (rule == Rule::First ? v == 0 : std::fabs(v) < 1e-9);
        host.appendValue(fixed ? fixedText(at, 10, 3) + " " + fixedText(v, 12, 4)
                               : fixedText(at, 10, 3) + " " + sevenBlanks + sciText(v, 4, 2));
    };

    if (!s.ANIM) host.clearValues();
    s.OUTERROR = 0;
    ev.MATHERROR = ev.TOKENERROR = false;
    s.FUNCERROR = false;

    double x = s.DMINX;
    double y = f(x);
    auto leave = [&] { s.X = x; };
    if (ev.TOKENERROR || s.OUTERROR != 0) {
        s.FUNCERROR = true;
        return leave();
    }
    while (ev.MATHERROR && x + step <= s.DMAXX) {
        ev.MATHERROR = false;
        x = x + step;
        y = f(x);
    }
    if (!ev.MATHERROR) {
        PLOTPOINT(s, image1, x, f(x));
        addLine(x, Rule::First);
    }
    x = x + step;

    while (x <= s.DMAXX && s.OUTERROR == 0 && s.DRAWING) {
        if (!host.pump() || !s.DRAWING) return leave();
        y = f(x);
        if (ev.TOKENERROR || s.OUTERROR != 0) {
            s.FUNCERROR = true;
            return leave();
        }
        if (ev.MATHERROR) {
            while (ev.MATHERROR && x + step <= s.DMAXX) {
                ev.MATHERROR = false;
                x = x + step;
                y = f(x);
            }
            if (ev.MATHERROR || x > s.DMAXX) return leave();
            PLOTPOINT(s, image1, x, y);
        } else {
            const double x1 = x;
            const double y0 = f(x1 - step - h);
            const double y1 = f(x1 + h);
            if ((y0 < s.MINY && y1 > s.MAXY) || (y0 > s.MAXY && y1 < s.MINY) || (y0 < s.MINY && y1 < s.MINY) ||
                (y0 > s.MAXY && y1 > s.MAXY)) {
                PLOTPOINT(s, image1, x1, y1);
            } else if (!std::isnan(y0) && !std::isnan(y1)) {
                SKETCH(s, image1, host, x1, f(x1));
            } else if (x1 + h + step <= s.DMAXX) {
                x = x1 + h + step;
                const double v = f(x);
                if (!ev.MATHERROR) PLOTPOINT(s, image1, x, v);
            } else {
                x = x1 + h;
            }
        }
        ev.MATHERROR = false;
        addLine(x, Rule::Loop);
        x = x + step;
    }

    x = s.DMAXX;
    y = f(s.DMAXX);
    if (!ev.MATHERROR) {
        SKETCH(s, image1, host, s.DMAXX, y);
        addLine(s.DMAXX, Rule::Loop);
    }
    s.X = x;
    s.OUTERROR = 0;
    host.closeValueList();
}

void EVALUATEPN(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form) {
    Formula formula(ev, s.SFUNC, form);
    const double step = s.STEP;
    auto r = [&](double at) {
        s.T = at;
        return formula();
    };
    auto plotPoint = [&](double at) {
        const double v = r(at);
        PLOTPOINT(s, image1, polarX(v, at), polarY(v, at));
    };
    auto addLine = [&](double at) {
        if (s.ANIM) return;
        const double v = r(at);
        if (ev.MATHERROR) return;
        host.appendValue(inFixedBand(v, 0.01) || v == 0
                             ? fixedText(at, 10, 3) + " " + fixedText(v, 12, 4)
                             : fixedText(at, 10, 3) + "," + sevenBlanks + sciText(v, 4, 2));
    };

    host.clearValues();
    s.OUTERROR = 0;
    ev.MATHERROR = ev.TOKENERROR = false;
    s.FUNCERROR = false;

    double t = s.MINT;
    double v = r(t);
    auto leave = [&] { s.T = t; };
    if (ev.TOKENERROR || s.OUTERROR != 0) {
        s.FUNCERROR = true;
        return leave();
    }
    while (ev.MATHERROR && t + step <= s.MAXT) {
        ev.MATHERROR = false;
        t = t + step;
        v = r(t);
    }
    if (!ev.MATHERROR) {
        plotPoint(t);
        addLine(t);
    }
    t = t + step;

    while (t <= s.MAXT && s.OUTERROR == 0 && s.DRAWING) {
        if (!host.pump() || !s.DRAWING) return leave();
        v = r(t);
        if (ev.TOKENERROR || s.OUTERROR != 0) {
            s.FUNCERROR = true;
            return leave();
        }
        if (ev.MATHERROR) {
            while (ev.MATHERROR && t + step <= s.MAXT) {
                ev.MATHERROR = false;
                t = t + step;
                v = r(t);
            }
            if (ev.MATHERROR || t >= s.MAXT) return leave();
            plotPoint(t);
        } else {
            const double t1 = t;
            const double r0 = r(t1 - step);
            const double r1 = r(t1);
            if ((r0 < s.MINY && r1 > s.MAXY) || (r0 > s.MAXY && r1 < s.MINY)) {
                PLOTPOINT(s, image1, polarX(r1, t1), polarY(r1, t1));
            } else if (!std::isnan(r0) && !std::isnan(r(t1))) {
                SKETCH(s, image1, host, polarX(r1, t1), polarY(r1, t1));
            } else if (t1 + step <= s.MAXT) {
                t = t1 + step;
                const double next = r(t);
                if (!ev.MATHERROR) PLOTPOINT(s, image1, polarX(next, t), polarY(next, t));
            }
        }
        ev.MATHERROR = false;
        addLine(t);
        t = t + step;
    }

    t = s.MAXT;
    v = r(s.MAXT);
    if (!ev.MATHERROR) {
        SKETCH(s, image1, host, polarX(v, t), polarY(v, t));
        addLine(s.MAXT);
    }
    s.T = t;
    s.OUTERROR = 0;
}

void EVALUATEPAR(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, FormulaForm form) {
    Formula xf(ev, s.XFUNC, form), yf(ev, s.YFUNC, form);
    const double step = s.STEP;
    auto xAt = [&](double at) {
        s.T = at;
        return xf();
    };
    auto yAt = [&](double at) {
        s.T = at;
        return yf();
    };
    // x, then y (only when no input/output code is pending): the flags are y's.
    auto evaluateBoth = [&](double at) {
        xAt(at);
        if (s.OUTERROR == 0) yAt(at);
    };
    // P(t): y first, then x, both anew.
    auto point = [&](double at) {
        const double py = yAt(at);
        const double px = xAt(at);
        return WorldPoint{px, py};
    };
    auto addLine = [&](double at) {
        if (s.ANIM) return;
        const double px = xAt(at);
        const double py = yAt(at);
        if (ev.MATHERROR) return;
        host.appendValue(fixedText(at, 10, 3) + " " + fixedText(px, 12, 4) + " " + fixedText(py, 12, 4));
    };
    auto plotPoint = [&](double at) {
        const auto p = point(at);
        PLOTPOINT(s, image1, p.x, p.y);
    };

    host.clearValues();
    s.OUTERROR = 0;
    ev.MATHERROR = ev.TOKENERROR = false;
    s.FUNCERROR = false;

    double t = s.MINT;
    evaluateBoth(t);
    auto leave = [&] { s.T = t; };
    if (ev.TOKENERROR || s.OUTERROR != 0) {
        s.FUNCERROR = true;
        return leave();
    }
    while (ev.MATHERROR && t + step <= s.MAXT) {
        ev.MATHERROR = false;
        t = t + step;
        evaluateBoth(t);
    }
    if (!ev.MATHERROR) {
        plotPoint(t);
        addLine(t);
    }
    t = t + step;

    while (t <= s.MAXT && s.OUTERROR == 0 && s.DRAWING) {
        if (!host.pump() || !s.DRAWING) return leave();
        evaluateBoth(t);
        if (ev.TOKENERROR || s.OUTERROR != 0) {
            s.FUNCERROR = true;
            return leave();
        }
        if (ev.MATHERROR) {
            while (ev.MATHERROR && t + step <= s.MAXT) {
                ev.MATHERROR = false;
                t = t + step;
                evaluateBoth(t);
            }
            if (ev.MATHERROR || t >= s.MAXT) return leave();
            plotPoint(t);
        } else {
            const double t1 = t;
            const double y0 = yAt(t1 - step);
            const double y1 = yAt(t1);
            if ((y0 < s.MINY && y1 > s.MAXY) || (y0 > s.MAXY && y1 < s.MINY)) {
                plotPoint(t1);
            } else if (!std::isnan(y0) && !std::isnan(yAt(t1))) {
                const auto p = point(t1);
                SKETCH(s, image1, host, p.x, p.y);
            } else if (t1 + step <= s.MAXT) {
                t = t1 + step;
                evaluateBoth(t);
                if (!ev.MATHERROR) plotPoint(t);
            }
        }
        ev.MATHERROR = false;
        addLine(t);
        t = t + step;
    }
    s.T = t;
    s.OUTERROR = 0;
}

void EVALUATESEQ(State& s, Evaluator& ev, Canvas& image1, PlotHost& host, const SequenceOptions& options,
                 FormulaForm form) {
    Formula formula(ev, s.SFUNC, form);
    auto f = [&](double at) {
        s.X = at;
        return formula();
    };
    // At the first index a NaN is drawn like a value inside the window; later it shows nothing.
    auto show = [&](double n, double v, bool first) {
        const bool inside = s.MINY <= v && v <= s.MAXY;
        const bool below = v < s.MINY;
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
    };
    auto addLine = [&](double n, double v) {
        host.appendValue(inFixedBand(v, 0.001) || v == 0
                             ? fixedText(n, 10, 3) + " " + fixedText(v, 12, 4)
                             : fixedText(n, 10, 3) + " " + sevenBlanks + sciText(v, 4, 2));
    };

    host.clearValues();
    s.OUTERROR = 0;
    ev.MATHERROR = ev.TOKENERROR = false;
    s.FUNCERROR = false;

    double x = static_cast<double>(roundHalfEven(s.DMINX));
    double v = f(x);
    auto leave = [&] { s.X = x; };
    if (ev.TOKENERROR || s.OUTERROR != 0) {
        s.FUNCERROR = true;
        return leave();
    }
    if (ev.MATHERROR) {
        while (ev.MATHERROR && x + 1 <= s.DMAXX) {
            ev.MATHERROR = false;
            x = x + 1;
            v = f(x);
        }
        if (s.DMINX + 1 <= x) x = x - 1;
    } else {
        show(x, v, true);
        addLine(x, v);
    }
    x = x + 1;
    s.OUTERROR = 0;
    ev.MATHERROR = false;

    while (x <= s.DMAXX && s.OUTERROR == 0 && s.DRAWING) {
        if (!host.pump() || !s.DRAWING) return leave();
        v = f(x);
        if (ev.TOKENERROR || s.OUTERROR != 0) {
            s.FUNCERROR = true;
            return leave();
        }
        if (ev.MATHERROR) {
            while (ev.MATHERROR && x + 1 <= s.DMAXX) {
                ev.MATHERROR = false;
                x = x + 1;
                v = f(x);
            }
            if (ev.MATHERROR) return leave();
            continue; // the next round shows the first defined index after the gap
        }
        show(x, v, false);
        ev.MATHERROR = false;
        addLine(x, v);
        x = x + 1;
    }
    s.X = x;
    s.OUTERROR = 0;
}

} // namespace ximo
