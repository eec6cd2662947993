// The calculus drawings of y = f(x).
#include "calculus/calculus_plot.h"

#include "calculus/antiderivative.h"
#include "calculus/points_of_interest.h"
#include "calculus/tangent.h"
#include "expr/evaluator.h"
#include "expr/program.h"
#include "plot/curve_walks.h"
#include "plot/plot_host.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace ximo {

// Kinds without a case of their own, marks among them, take the colour of marks.
Color calculusColor(DrawnKind kind) {
    switch (kind) {
    case DrawnKind::Derivative:
        return calculusColors::derivative;
    case DrawnKind::SecondDerivative:
        return calculusColors::secondDerivative;
    case DrawnKind::Antiderivative:
        return calculusColors::antiderivative;
    case DrawnKind::Tangent:
        return calculusColors::tangent;
    case DrawnKind::Normal:
        return calculusColors::normal;
    case DrawnKind::Secant:
        return calculusColors::secant;
    default:
        return calculusColors::marks;
    }
}

namespace {

// In pixels. drawRing's box runs from 4 before the centre to 5 after it, so it is 9 wide and the
// point sits in the middle.
constexpr int ringRadius = 4;

// Lays what the entry recorded over a copy of the window's state, so the caller's state stays as
// it is. Functions below that take both s and e expect s to have been through here.
State stateOf(const State& window, const DrawnEntry& e) {
    State s = window;
    restoreDrawnState(e.state, s);
    return s;
}

std::string four(double v) {
    return fixedText(v, 0, 4, lowerWords);
}

std::string windowText(const State& s) {
    return "(x from " + generalText(s.MINX, 6) + " to " + generalText(s.MAXX, 6) + ")";
}

// The x range a derived curve is drawn over: the window within the domain.
bool drawnRange(const State& s, double& lo, double& hi) {
    // The domain's ends may come in either order, so they are sorted before the window cuts them:
    // a window from -10 to 10 with a domain from 5 to -20 gives -10 to 5.
    lo = std::max(s.MINX, std::min(s.DMINX, s.DMAXX));
    hi = std::min(s.MAXX, std::max(s.DMINX, s.DMAXX));
    // lo and hi are written even when the answer is false, so a caller must test the answer before
    // using them. A NaN end fails the comparison, and an overlap of a single x is no range.
    return lo < hi && std::isfinite(lo) && std::isfinite(hi);
}

// Never less than 1, even for a frame of no width: sampleXs divides by it, and evenGrid returns
// nothing for 0 columns.
std::size_t pixelColumns(const State& s) {
    return static_cast<std::size_t>(std::max(1, s.FRIGHT - s.FLEFT));
}

// Two x values a pixel column over the drawn range, its ends included.
std::vector<double> sampleXs(const State& s) {
    double lo = 0, hi = 0;
    if (!drawnRange(s, lo, hi) || !(s.MAXX > s.MINX)) return {};
    // Half a pixel column in world units. A window from -8 to 8 in a frame 512 pixels wide gives
    // 16 / 1024 = 1/64; a domain from 0 to 4 then takes 256 steps, which is 257 values.
    const double dx = (s.MAXX - s.MINX) / (2.0 * static_cast<double>(pixelColumns(s)));
    const auto n = static_cast<std::size_t>(std::ceil((hi - lo) / dx));
    return evenGrid(lo, hi, std::max<std::size_t>(1, n));
}

// f', f'' or F at the xs, nothing where there is none.
std::vector<std::optional<double>> derivedValues(const State& s, const DrawnEntry& e,
                                                 const std::vector<double>& xs) {
    const Program f(s.SFUNC);
    std::vector<double> out(xs.size());
    // Every flag starts at 1, so a formula that does not parse leaves all values empty without a
    // branch of its own.
    std::vector<std::uint8_t> none(xs.size(), 1);
    if (!f.tokenError()) {
        if (e.kind == DrawnKind::Antiderivative)
            antiderivativeBatch(f, s, 'X', e.value, xs, out, none);
        else
            f.runDerivativeBatch(
                s, 'X', e.kind == DrawnKind::Derivative ? DerivativeOrder::first : DerivativeOrder::second,
                xs, out, none);
    }
    std::vector<std::optional<double>> values(xs.size());
    // An infinite result counts as no value, so drawSampled lifts the pen there and
    // calculusRefusal does not count it.
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!none[i] && std::isfinite(out[i])) values[i] = out[i];
    return values;
}

// A tangent, normal or secant as drawn: a line through (x0, y0), and a secant's second point.
struct LineShown {
    std::string failure; // empty when there is a line
    double x0 = 0, y0 = 0, slope = 0;
    bool vertical = false;
    // x2 and y2 mean something only when this is set; drawCalculusEntry then puts a second ring
    // there.
    bool secant = false;
    double x2 = 0, y2 = 0;
    std::string caption;
};

// The formula is read from s.SFUNC; e gives only the kind, x and h. Test failure before using
// anything else, since the remaining fields keep their defaults when it is set.
LineShown lineOf(const State& s, const DrawnEntry& e) {
    LineShown l;
    const Program f(s.SFUNC);
    const std::string at = " at x = " + four(e.value);
    if (e.kind == DrawnKind::Secant) {
        const SecantLine sec = secantAt(f, s, e.value, e.h);
        if (!sec.ok) {
            l.failure = sec.failure;
            return l;
        }
        // Filled by position, so the order of LineShown's fields matters here: failure, x0, y0,
        // slope, vertical, secant, x2, y2, caption.
        l = {{}, sec.x, sec.y, sec.quotient, false, true, sec.x + sec.h, sec.yh, {}};
        // For x^2 at x = 1 with h = 0.5 the quotient is (2.25 - 1) / 0.5 = 2.5 beside the
        // derivative 2. A secant needs no derivative, so where there is none the line is still
        // drawn and the caption says so.
        l.caption = "secant" + at + ", h = " + generalText(e.h, 6) +
                    ": (f(x+h) \u2212 f(x))/h = " + four(sec.quotient) +
                    ", f\u2032(x) = " + (sec.hasDerivative ? four(sec.derivative) : "none");
        return l;
    }
    // Tangent and normal share this one call, so a failure here refuses both.
    const TangentLine t = tangentAt(f, s, e.value);
    if (!t.ok) {
        l.failure = t.failure;
        return l;
    }
    l.x0 = t.x;
    l.y0 = t.y;
    if (e.kind == DrawnKind::Tangent) {
        l.slope = t.slope;
        l.caption = "tangent" + at + ": " + t.equation + ", slope " + four(t.slope);
    } else {
        // When this is set the slope goes unused: drawLineAcross tests vertical first, and the
        // caption leaves the slope out.
        l.vertical = t.normalVertical;
        l.slope = t.normalSlope;
        l.caption = "normal" + at + ": " + t.normalEquation +
                    (t.normalVertical ? std::string(", vertical") : ", slope " + four(t.normalSlope));
    }
    return l;
}

// World y held a little beyond the window: a steep piece keeps its direction, and its pixels
// stay far from overflowing.
double heldY(const State& s, double y) {
    const double span = s.MAXY - s.MINY;
    // With a window from -10 to 10 the limits are -90 and 90. std::clamp needs its lower limit not
    // above its upper one, so MINY must not exceed MAXY.
    return std::clamp(y, s.MINY - 4 * span, s.MAXY + 4 * span);
}

// Each drawing function that calls this sets the width back to 1 when it is done; the colour and
// the style stay as set here.
void setPen(const State& s, Canvas& image1) {
    image1.setPenColor(s.DCOLOR);
    image1.setPenWidth(2);
    image1.setPenStyle(PenStyle::Solid);
}

// The pieces of y = values[i] at xs[i]: the pen lifts where there is no value, and between
// two values beyond opposite edges of the window (a pole).
void drawSampled(const State& s, Canvas& image1, const std::vector<double>& xs,
                 const std::vector<std::optional<double>>& values) {
    setPen(s, image1);
    bool penDown = false;
    double last = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (!values[i]) {
            penDown = false;
            continue;
        }
        const double v = *values[i];
        const PixelPoint p = shapePoint(s, xs[i], heldY(s, v));
        const bool above = v > s.MAXY, below = v < s.MINY;
        // Compares the values themselves, not the held ones: in a window from -10 to 10, a step
        // from -50 to 60 breaks the line. So does a continuous curve that crosses the whole window
        // between two neighbouring samples.
        const bool pole = (last > s.MAXY && below) || (last < s.MINY && above);
        // After a gap the pen only moves, so `last` may be stale there without harm, and a lone
        // value between two gaps draws no line.
        if (!penDown || pole)
            image1.moveToExact(p);
        else
            image1.lineToExact(p);
        penDown = true;
        last = v;
    }
    image1.setPenWidth(1);
}

// The line from edge to edge of the window.
void drawLineAcross(const State& s, Canvas& image1, const LineShown& l) {
    PixelPoint from, to;
    if (l.vertical) {
        from = shapePoint(s, l.x0, s.MINY);
        to = shapePoint(s, l.x0, s.MAXY);
    } else {
        const auto y = [&](double x) { return l.y0 + l.slope * (x - l.x0); };
        double x1 = s.MINX, x2 = s.MAXX;
        // A level line never crosses the bottom or top, and dividing by its slope would fail; it
        // keeps the full width of the window.
        if (l.slope != 0) {
            // Where the line crosses the bottom and the top of the window.
            double a = l.x0 + (s.MINY - l.y0) / l.slope;
            double b = l.x0 + (s.MAXY - l.y0) / l.slope;
            // A falling line meets the top left of the bottom. For y = 2x in a window from -10 to
            // 10 both ways no swap is needed, and the line runs from x = -5 to 5.
            if (a > b) std::swap(a, b);
            x1 = std::max(x1, a);
            x2 = std::min(x2, b);
        }
        // The line misses the window: y = 2x + 100 crosses -10 and 10 at x = -55 and -45, both
        // left of a window that starts at -10. The negated test also stops on NaN.
        if (!(x1 <= x2)) return;
        // After the cut above, a sloping line is already inside the window's height; holding y
        // matters for a level line that lies above or below it.
        from = shapePoint(s, x1, heldY(s, y(x1)));
        to = shapePoint(s, x2, heldY(s, y(x2)));
    }
    setPen(s, image1);
    image1.moveToExact(from);
    image1.lineToExact(to);
    image1.setPenWidth(1);
}

void drawRing(const State& s, Canvas& image1, double x, double y) {
    const Point p = SHAPE(s, x, y);
    setPen(s, image1);
    // Without a filled brush only the outline is drawn, and the curve stays visible inside the
    // ring.
    image1.setBrushStyle(BrushStyle::Clear);
    image1.ellipse({p.x - ringRadius, p.y - ringRadius, p.x + ringRadius + 1, p.y + ringRadius + 1});
    image1.setPenWidth(1);
}

void drawCaption(const State& s, Canvas& image1, const std::string& caption, int row) {
    if (caption.empty()) return;
    image1.setFontSize(9);
    image1.setFontOrientation(0);
    image1.setFontColor(s.DCOLOR);
    // Measured after the font size is set, and on a fixed text, so rows are evenly spaced whatever
    // the captions say. With a height of 12, row 2 starts at 2 + 2 * 13 = 28.
    const int h = image1.textHeight("Ag");
    image1.textOut(4, 2 + row * (h + 1), caption);
}

MarkKind markKindOf(PointKind kind) {
    switch (kind) {
    case PointKind::zero:
        return MarkKind::Zero;
    case PointKind::maximum:
        return MarkKind::Maximum;
    case PointKind::minimum:
        return MarkKind::Minimum;
    case PointKind::inflection:
        return MarkKind::Inflection;
    case PointKind::yIntercept:
        return MarkKind::YIntercept;
    case PointKind::intersection:
        return MarkKind::Intersection;
    }
    // The switch has no default: a kind without a case ends up here and is marked as a zero.
    return MarkKind::Zero;
}

// A failed search passes on its own reason; noneFound is used only when the search worked but
// found nothing.
PointSearch marksOf(const PointsOfInterest& found, const std::string& noneFound) {
    PointSearch out;
    if (!found.ok) {
        out.why = found.failure;
        return out;
    }
    for (const PointOfInterest& p : found.points)
        out.points.push_back({markKindOf(p.kind), p.x, p.y});
    if (out.points.empty()) out.why = noneFound;
    return out;
}

const char* derivedName(DrawnKind kind) {
    switch (kind) {
    case DrawnKind::Derivative:
        return "f\u2032";
    case DrawnKind::SecondDerivative:
        return "f\u2033";
    default:
        return "F";
    }
}

} // namespace

std::string calculusCaption(const DrawnEntry& e) {
    const std::string& f = e.state.SFUNC;
    switch (e.kind) {
    case DrawnKind::Derivative:
        return "y' = d/dx (" + f + ")";
    case DrawnKind::SecondDerivative:
        return "y'' = d\u00B2/dx\u00B2 (" + f + ")";
    case DrawnKind::Antiderivative:
        return "F(x) = \u222B (" + f + ") dx from " + generalText(e.value, 6);
    case DrawnKind::Tangent:
    case DrawnKind::Normal:
    case DrawnKind::Secant: {
        // A default State is enough as the window, because lineOf itself reads no window bounds.
        const LineShown l = lineOf(stateOf(State{}, e), e);
        return l.failure.empty() ? l.caption : std::string{};
    }
    default:
        return {};
    }
}

std::string calculusRefusal(const State& window, const DrawnEntry& e) {
    const State s = stateOf(window, e);
    const Program f(s.SFUNC);
    if (derivedFromCurve(e.kind) && f.tokenError())
        return "The function " + s.SFUNC + " does not parse; correct it with Enter Function.";
    switch (e.kind) {
    case DrawnKind::Derivative:
    case DrawnKind::SecondDerivative:
    case DrawnKind::Antiderivative: {
        // antiderivativeBatch gives no value at all for such a limit; catching it here names the
        // real cause.
        if (e.kind == DrawnKind::Antiderivative && !std::isfinite(e.value))
            return "The lower limit a must be a finite number.";
        const std::vector<double> xs = sampleXs(s);
        if (xs.empty())
            return "The domain of x lies outside the window " + windowText(s) + ": nothing to draw.";
        // This tries the derivatives at the sample grid, while drawCalculusEntry walks them by the
        // domain and STEP, so the two do not visit the same x values.
        const std::vector<std::optional<double>> v = derivedValues(s, e, xs);
        // A line needs two points (F(a) = 0 is a value even where f has none).
        if (std::count_if(v.begin(), v.end(), [](const auto& y) { return y.has_value(); }) >= 2) return {};
        if (e.kind == DrawnKind::Antiderivative)
            return "F has no value anywhere in this window: f cannot be integrated from a = " +
                   generalText(e.value, 6) + " to any x in it.";
        return std::string(derivedName(e.kind)) + " has no value anywhere in this window.";
    }
    case DrawnKind::Tangent:
    case DrawnKind::Normal:
    case DrawnKind::Secant: {
        // Written as a negation so that a NaN x is refused too.
        if (!(s.MINX <= e.value && e.value <= s.MAXX))
            return "x = " + generalText(e.value, 6) + " lies outside the window " + windowText(s) + ".";
        if (e.kind == DrawnKind::Secant) {
            // Here the window's ends go along, so a second point outside them is a refusal; lineOf
            // passes no such limits.
            const SecantLine sec = secantAt(f, s, e.value, e.h, s.MINX, s.MAXX);
            return sec.ok ? std::string{} : sec.failure;
        }
        return lineOf(s, e).failure;
    }
    case DrawnKind::Marks:
        return e.marks.empty() ? "There are no points to mark." : std::string{};
    default:
        return {};
    }
}

void drawCalculusEntry(const State& window, const DrawnEntry& e, Canvas& image1, int captionRow) {
    const State s = stateOf(window, e);
    switch (e.kind) {
    case DrawnKind::Derivative:
    case DrawnKind::SecondDerivative: {
        // The walk of the curve itself, on f' or f'' instead of f, at full speed.
        State w = s;
        // The walk gets a state of its own, and the evaluator and host are built on that same w; s
        // is still needed for the caption below.
        w.DRAWING = true;
        w.DRAWSPEED = 0;
        Evaluator ev(w);
        PictureOnlyHost host(w);
        const bool first = e.kind == DrawnKind::Derivative;
        // A domain or step the walk refuses leaves the curve out, but the caption is drawn all the
        // same.
        if (walkRefusal(w.DMINX, w.DMAXX, w.STEP).empty())
            walkDerivative(w, ev, image1, host, first ? DerivativeOrder::first : DerivativeOrder::second);
        break;
    }
    case DrawnKind::Antiderivative: {
        const std::vector<double> xs = sampleXs(s);
        // The values must come from this same xs, since drawSampled pairs them by index.
        drawSampled(s, image1, xs, derivedValues(s, e, xs));
        break;
    }
    case DrawnKind::Tangent:
    case DrawnKind::Normal:
    case DrawnKind::Secant: {
        const LineShown l = lineOf(s, e);
        // Leaves before the caption as well, so a line that cannot be drawn shows nothing,
        // although captionRowsBefore may still count its row.
        if (!l.failure.empty()) return;
        drawLineAcross(s, image1, l);
        drawRing(s, image1, l.x0, l.y0);
        if (l.secant) drawRing(s, image1, l.x2, l.y2);
        drawCaption(s, image1, l.caption, captionRow);
        return;
    }
    case DrawnKind::Marks:
        for (const MarkedPoint& m : e.marks)
            drawRing(s, image1, m.x, m.y);
        return;
    default:
        return;
    }
    drawCaption(s, image1, calculusCaption(e), captionRow);
}

int captionRowsBefore(const DrawnRecord& record, std::size_t end) {
    const auto& entries = record.entries();
    // derivedFromCurve has to agree with the kinds drawCalculusEntry captions: a captioned kind
    // left out of the count would have the next caption written over it. An `end` past the last
    // entry counts them all.
    return static_cast<int>(std::count_if(entries.begin(), entries.begin() + std::min(end, entries.size()),
                                          [](const DrawnEntry& e) { return derivedFromCurve(e.kind); }));
}

PointSearch pointsOfCurve(const State& s) {
    double lo = 0, hi = 0;
    if (!drawnRange(s, lo, hi)) return {{}, "The domain of x lies outside the window " + windowText(s) + "."};
    const Program f(s.SFUNC);
    // The window's column count is spread over the drawn range, so a domain covering a quarter of
    // the window is searched in steps of a quarter of a column. The search follows signs from one
    // grid value to the next, so this step sets how close together two points can be told apart.
    const std::vector<double> grid = evenGrid(lo, hi, pixelColumns(s));
    return marksOf(pointsOfInterest(f, s, grid),
                   "The curve has no zeros, extrema, inflection points or y-intercept in this window.");
}

PointSearch intersectionsOfLatestCurves(const State& s, const DrawnRecord& record) {
    std::vector<const DrawnEntry*> curves;
    const auto& entries = record.entries();
    // Newest first, stopping at two, so curves[0] is the latest. A curve drawn in the background
    // colour cannot be seen and is passed over.
    for (auto it = entries.rbegin(); it != entries.rend() && curves.size() < 2; ++it)
        if (it->kind == DrawnKind::ModeCurve && it->state.CHOICE == modes::rectangular && !it->sequence &&
            it->state.DCOLOR != it->state.BCOLOR)
            curves.push_back(&*it);
    if (curves.size() < 2)
        return {{}, "Draw two curves y = f(x) first: the intersections are those of the two drawn last."};
    const DrawnState& a = curves[1]->state;
    const DrawnState& b = curves[0]->state;
    // The cast narrows the comparison to the parameters; formula, domain and colour may differ.
    // They must match because intersectionsOf evaluates both formulas with one set of variables.
    if (static_cast<const FormulaParameters&>(a) != static_cast<const FormulaParameters&>(b))
        return {{},
                "The two curves drawn last read different parameters a..f: draw them with the same ones."};
    // Compares the text only. Two spellings of one curve get past this and are refused by
    // intersectionsOf if their values agree exactly over the grid.
    if (a.SFUNC == b.SFUNC)
        return {{},
                "The two curves drawn last are the same curve, y = " + a.SFUNC +
                    ": they meet everywhere, not at separate points."};
    State w = s;
    // Restoring the older curve alone is enough, since the parameters were found equal above; the
    // other formula is handed over separately as g.
    restoreDrawnState(a, w);
    w.DMINX = std::max(std::min(a.DMINX, a.DMAXX), std::min(b.DMINX, b.DMAXX));
    w.DMAXX = std::min(std::max(a.DMINX, a.DMAXX), std::max(b.DMINX, b.DMAXX));
    double lo = 0, hi = 0;
    if (!drawnRange(w, lo, hi)) return {{}, "The two curves share no x in this window."};
    const Program f(a.SFUNC), g(b.SFUNC);
    return marksOf(intersectionsOf(f, g, w, evenGrid(lo, hi, pixelColumns(w))),
                   "The two curves drawn last do not meet in this window.");
}

} // namespace ximo
