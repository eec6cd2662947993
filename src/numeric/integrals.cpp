// Integral approximation.
#include "numeric/integrals.h"

#include "plot/formula.h"
#include "plot/plot_surface.h"
#include "text/number_text.h"

#include <cmath>
#include <vector>

namespace ximo {

namespace {

// Approximates the integral of the formula in SFUNC from DMINX to DMAXX over SUB subintervals and
// draws the figures while summing. FILLRECT chooses by AREACHOICE: it works out the rectangle
// methods itself and hands the others to TRAP or SIMPSON. Each method gathers its points,
// evaluates them in one batch through Integrand, then keeps two sums, a signed integral and an
// area of absolute values. The State is shared and changed on the way: X moves, and SIMPSON may
// raise SUB.
constexpr Color barBrush = colors::fuchsia;

// The partition points x_i = i * h + a for i = 0..n, each from i directly.
std::vector<double> partition(double a, double h, std::int32_t n) {
    std::vector<double> x;
    if (n < 0) return x;
    x.resize(static_cast<std::size_t>(n) + 1);
    // Computing i * h afresh keeps rounding errors from piling up as repeated addition would. With
    // a = 1, h = 0.5, n = 4 the points are 1, 1.5, 2, 2.5, 3.
    for (std::int32_t i = 0; i <= n; ++i)
        x[static_cast<std::size_t>(i)] = i * h + a;
    return x;
}

// Holds the formula built from SFUNC at construction. The failure flags belong to the latest at(),
// so tellUndefined needs the same xs and must come before the next at().
class Integrand {
  public:
    Integrand(State& s, Evaluator& ev) : m_state(&s), m_formula(ev, s.SFUNC) {}
    /// f at every point of xs at once, 0 where undefined (what the evaluator returns, one
    /// point at a time); X is left at the last point.
    std::vector<double> at(const std::vector<double>& xs) {
        std::vector<double> out(xs.size());
        std::vector<std::uint8_t> failed(xs.size());
        m_formula.values(*m_state, 'X', xs, out, failed);
        if (!xs.empty()) m_state->X = xs.back();
        m_failed = std::move(failed);
        return out;
    }
    /// Counts the points of the last at() where f had no value into `into`, keeping the first.
    void tellUndefined(const std::vector<double>& xs, IntegralLabels* into) const {
        if (into == nullptr) return;
        // The count rises only for failed points, and its old value of 0 marks the first one,
        // whose position is kept.
        for (std::size_t i = 0; i < m_failed.size(); ++i)
            if (m_failed[i] && into->undefinedNodes++ == 0) into->undefinedAt = xs[i];
    }

  private:
    State* m_state;
    Formula m_formula;
    std::vector<std::uint8_t> m_failed;
};

void trapezoidFigure(const State& s, Canvas& c, double x0, double x1, double f0, double f1) {
    c.polygonExact(
        {shapePoint(s, x0, 0), shapePoint(s, x1, 0), shapePoint(s, x1, f1), shapePoint(s, x0, f0)});
}

} // namespace

void DRAWBAR(const State& s, Canvas& image1, std::int32_t x1, std::int32_t x2, std::int32_t y1,
             std::int32_t y2) {
    image1.setPenColor(s.COLOR2);
    image1.setBrushColor(barBrush);
    image1.setBrushStyle(BrushStyle::Solid);
    image1.polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
    image1.setBrushColor(s.COLOR1);
}

void TRAP(State& s, Evaluator& ev, Canvas& image1, double& area, double& integral,
          IntegralLabels* undefined) {
    COLORS(s);
    area = 0;
    integral = 0;
    Integrand f(s, ev);
    const std::int32_t n = s.SUB;
    const double h = (s.DMAXX - s.DMINX) / n;
    const std::vector<double> x = partition(s.DMINX, h, n);
    const std::vector<double> fx = n > 0 ? f.at(x) : std::vector<double>{};
    if (n > 0) f.tellUndefined(x, undefined);
    for (std::int32_t j = 0; j < n; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const double xj = x[i], xk = x[i + 1];
        const double f0 = fx[i];
        const double f1 = fx[i + 1];
        // The absolute value covers the whole trapezoid, so a sign change inside it still cancels:
        // f0 = -1, f1 = 3, h = 1 adds 1 to both sums.
        area = std::fabs(f1 + f0) * h * 0.5 + area;
        integral = (f1 + f0) * h * 0.5 + integral;
        image1.setPenColor(s.COLOR2);
        image1.setBrushColor(s.COLOR5);
        image1.setBrushStyle(BrushStyle::Solid);
        trapezoidFigure(s, image1, xj, xk, f0, f1);
    }
    image1.setBrushColor(s.COLOR1);
}

void SIMPSON(State& s, Evaluator& ev, Canvas& image1, double& area, double& integral,
             IntegralLabels* undefined) {
    Integrand f(s, ev);
    // The fill: 50 strips per whole unit of width, 200 below 1, at most 500.
    const double w = s.DMAXX - s.DMINX;
    const double truncated = std::trunc(w);
    std::int64_t m = 0;
    // Casting a double beyond the integer's range is undefined, so huge widths get fixed values:
    // 1000 ends at the 500 cap, -1 leads to no strips. NaN leaves 0 and so gives 200.
    if (truncated >= 1e15)
        m = 1000;
    else if (truncated <= -1e15)
        m = -1;
    else if (!std::isnan(truncated))
        m = static_cast<std::int64_t>(truncated);
    // A width of 3.7 gives 150 strips, 0.5 gives 200, and 12 gives 600, cut to 500. A width of -1
    // or less makes m negative, so nothing is filled.
    m = m != 0 ? 50 * m : 200;
    if (m > 500) m = 500;
    const double g = w / static_cast<double>(m);
    image1.setBrushColor(s.COLOR5);
    image1.setBrushStyle(BrushStyle::Solid);
    // The strip edges u_j = j * g + DMINX; each strip evaluates f(u_j+1), then f(u_j).
    std::vector<double> u(m > 0 ? static_cast<std::size_t>(m) + 1 : 0);
    for (std::size_t j = 0; j < u.size(); ++j)
        u[j] = static_cast<double>(j) * g + s.DMINX;
    const std::vector<double> fu = f.at(u);
    for (std::size_t j = 0; j + 1 < u.size(); ++j)
        trapezoidFigure(s, image1, u[j], u[j + 1], fu[j], fu[j + 1]);
    // The left edge of the last strip, where the strip order above ends; the f.at(x) below
    // overwrites it unless the partition is empty.
    if (u.size() > 1) s.X = u[u.size() - 2];
    image1.setBrushColor(s.COLOR1);
    image1.setPenColor(s.COLOR2);

    area = 0;
    integral = 0;
    // Simpson's rule takes subintervals in pairs, so 7 becomes 8. This must precede n and h, and
    // the change stays in the State.
    if (s.SUB % 2 != 0) s.SUB = s.SUB + 1;
    const std::int32_t n = s.SUB;
    const double h = (s.DMAXX - s.DMINX) / n;
    const std::vector<double> x = partition(s.DMINX, h, n);
    const std::vector<double> fx = f.at(x);
    f.tellUndefined(x, undefined);
    for (std::int32_t k = 0; k <= n; ++k) {
        const double xk = x[static_cast<std::size_t>(k)];
        image1.setPenColor(s.COLOR2);
        image1.moveToExact(shapePoint(s, xk, 0));
        image1.lineToExact(shapePoint(s, xk, fx[static_cast<std::size_t>(k)]));
    }
    // Each step covers two subintervals with weights 1, 4, 1. For values 0, 1, 4 and h = 1, sum is
    // 8 and the integral gains 8/3. Stopping at n - 2 keeps i + 2 inside fx.
    for (std::int32_t k = 0; k <= n - 2; k += 2) {
        const auto i = static_cast<std::size_t>(k);
        const double f0 = fx[i];
        const double f1 = fx[i + 1];
        const double f2 = fx[i + 2];
        const double sum = 4 * f1 + f0 + f2;
        area = std::fabs(sum) * h / 3 + area;
        integral = sum * h / 3 + integral;
    }
}

IntegralLabels FILLRECT(State& s, Evaluator& ev, Canvas& image1) {
    IntegralLabels labels;
    double area = 0, integral = 0;
    const char method = s.AREACHOICE;
    if (method == areaMethods::leftEndPoints || method == areaMethods::rightEndPoints ||
        method == areaMethods::midpoints) {
        Integrand f(s, ev);
        const std::int32_t n = s.SUB;
        const double h = (s.DMAXX - s.DMINX) / n;
        const std::vector<double> x = partition(s.DMINX, h, n);
        std::vector<double> samples(n > 0 ? static_cast<std::size_t>(n) : 0);
        for (std::size_t j = 0; j < samples.size(); ++j)
            samples[j] = method == areaMethods::leftEndPoints    ? x[j]
                         : method == areaMethods::rightEndPoints ? x[j + 1]
                                                                 : h * 0.5 + x[j];
        const std::vector<double> values = f.at(samples);
        f.tellUndefined(samples, &labels);
        for (std::int32_t j = 0; j < n; ++j) {
            const double xj = x[static_cast<std::size_t>(j)], xk = x[static_cast<std::size_t>(j) + 1];
            const double v = values[static_cast<std::size_t>(j)];
            // A bar below the axis adds to area but lowers integral: v = -2, h = 0.5 gives +1 and
            // -1. Undefined values arrive as 0 and add nothing.
            if (v >= 0)
                area = v * h + area;
            else
                area = area - v * h;
            integral = v * h + integral;
            const Point a = SHAPE(s, xj, v), b = SHAPE(s, xk, 0);
            DRAWBAR(s, image1, a.x, b.x, a.y, b.y);
        }
    } else if (method == areaMethods::trapezoids) {
        TRAP(s, ev, image1, area, integral, &labels);
    } else if (method == areaMethods::simpson) {
        SIMPSON(s, ev, image1, area, integral, &labels);
    }
    labels.Label19 = "Integral Results";
    labels.Label3 = fixedText(integral, 10, 5);
    labels.Label5 = fixedText(area, 10, 5);
    labels.Label6 = method == areaMethods::trapezoids ? "Trapezoids Used"
                    : method == areaMethods::simpson  ? "Subinterval Used"
                                                      : "Rectangles Used";
    // Read after the method has run, so a count raised by SIMPSON is the one shown.
    labels.Label7 = intText(s.SUB, 5);
    labels.integral = integral;
    labels.area = area;
    return labels;
}

} // namespace ximo
