// Log-log error plot of the rule comparison, drawn through Canvas.
#include "numeric/error_plot.h"

#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ximo {

namespace {

// Plots the errors of several integration rules on two logarithmic axes. The canvas is cleared,
// then the errors are scanned for the range of their logarithms; without a reference or a usable
// error, a message is written and drawing stops. Otherwise that range fixes a Frame, whose at()
// places grid, ticks and rule lines alike. Pen and brush are canvas state, so each stage sets what
// it needs first.
constexpr std::array<Color, comparedRules> lineColors{0x0000D0, 0xC06000, 0x00A000, 0x800080, 0x0080FF};

// Maps logarithms linearly onto pixels, with y reversed because canvas rows grow downward. x0 must
// differ from x1 and y0 from y1, or at() divides by zero.
struct Frame {
    int left, top, right, bottom;
    double x0, x1; // log10 n at the left and right edges
    double y0, y1; // log10 |error| at the bottom and top edges
    Point at(double logN, double logE) const {
        const double px = left + (logN - x0) / (x1 - x0) * (right - left);
        const double py = bottom - (logE - y0) / (y1 - y0) * (bottom - top);
        return {static_cast<std::int32_t>(std::lround(px)), static_cast<std::int32_t>(std::lround(py))};
    }
};

} // namespace

Color ruleColor(std::size_t rule) {
    return lineColors[rule % lineColors.size()];
}

void drawErrorPlot(const RuleComparison& c, Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    canvas.setPenStyle(PenStyle::Solid);
    canvas.setPenWidth(1);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setBrushColor(colors::white);
    canvas.fillRect({0, 0, w, h});
    canvas.setFontSize(9);
    canvas.setFontOrientation(0);
    canvas.setFontColor(colors::black);

    const std::string title = "|error| against n, both scales logarithmic";
    canvas.textOut((w - canvas.textWidth(title)) / 2, 4, title);

    // Starting from reversed infinities leaves lo above hi when no finite nonzero error turns up,
    // which the test below uses to detect an empty plot.
    double lo = INFINITY, hi = -INFINITY;
    for (const RuleResult& r : c.rules)
        for (double e : r.errors)
            if (std::isfinite(e) && e != 0) {
                lo = std::min(lo, std::log10(std::fabs(e)));
                hi = std::max(hi, std::log10(std::fabs(e)));
            }
    if (!c.reference.ok || !(lo <= hi)) {
        const std::string why =
            c.reference.ok ? "Every error is 0: nothing to plot." : "No reference value: no errors to plot.";
        canvas.textOut((w - canvas.textWidth(why)) / 2, h / 2, why);
        return;
    }

    const int textH = canvas.textHeight("1E-10");
    // The left margin holds the error labels, the right 150 pixels the legend. The x range stays 0
    // until set below, so at() cannot be used before then.
    Frame f{canvas.textWidth("1E-10") + 14,
            textH + 12,
            w - 150,
            h - 2 * textH - 14,
            0,
            0,
            std::floor(lo),
            std::ceil(hi)};
    // If the errors all equal one power of ten, say 0.01, floor and ceil both give -2; raising the
    // top to -1 keeps the range from being zero.
    if (f.y1 <= f.y0) f.y1 = f.y0 + 1;
    // Multiplying as double avoids integer overflow. The span is log10 8, about 0.903, so each
    // side gets about 0.054 of padding.
    const double n0 = std::log10(double(c.n)), n3 = std::log10(double(c.n) * 8);
    const double pad = (n3 - n0) * 0.06;
    f.x0 = n0 - pad;
    f.x1 = n3 + pad;

    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPenColor(colors::black);
    canvas.rectangle({f.left, f.top, f.right + 1, f.bottom + 1});

    // Decades of |error|, thinned to at most 10 labels.
    const int decades = static_cast<int>(f.y1 - f.y0);
    // Integer division: 9 decades step by 1 and give 10 labels, 25 step by 3 and give 9.
    const int every = decades / 10 + 1;
    for (int d = 0; d <= decades; d += every) {
        const double e = f.y0 + d;
        const Point p = f.at(f.x0, e);
        canvas.setPenColor(0xD0D0D0);
        canvas.moveTo(f.left + 1, p.y);
        canvas.lineTo(f.right, p.y);
        const int power = static_cast<int>(e);
        const std::string digits = std::to_string(std::abs(power));
        const std::string label =
            std::string("1E") + (power < 0 ? "-" : "+") + (digits.size() < 2 ? "0" : "") + digits;
        canvas.textOut(f.left - canvas.textWidth(label) - 6, p.y - textH / 2, label);
    }
    // The four counts.
    for (std::size_t k = 0; k < comparedCounts; ++k) {
        const std::int32_t n = c.n << k;
        const Point p = f.at(std::log10(double(n)), f.y0);
        canvas.setPenColor(colors::black);
        canvas.moveTo(p.x, f.bottom);
        canvas.lineTo(p.x, f.bottom + 5);
        const std::string label = std::to_string(n);
        canvas.textOut(p.x - canvas.textWidth(label) / 2, f.bottom + 7, label);
    }
    canvas.textOut((f.left + f.right - canvas.textWidth("n")) / 2, f.bottom + textH + 9, "n");

    for (std::size_t r = 0; r < comparedRules; ++r) {
        const RuleResult& rule = c.rules[r];
        canvas.setPenColor(ruleColor(r));
        canvas.setPenWidth(2);
        canvas.setBrushColor(ruleColor(r));
        canvas.setBrushStyle(BrushStyle::Solid);
        bool joined = false;
        for (std::size_t k = 0; k < comparedCounts; ++k) {
            const double e = std::fabs(rule.errors[k]);
            // A missing point breaks the line, so the next valid one starts afresh instead of
            // being joined across the gap.
            if (!std::isfinite(e) || e == 0) {
                joined = false;
                continue;
            }
            // Uses the rule's own count, so the point lies off the tick if that count differs from
            // n << k.
            const Point p = f.at(std::log10(double(rule.counts[k])), std::log10(e));
            if (joined)
                canvas.lineTo(p.x, p.y);
            else
                canvas.moveTo(p.x, p.y);
            joined = true;
            canvas.fillRect({p.x - 3, p.y - 3, p.x + 4, p.y + 4});
            canvas.moveTo(p.x, p.y);
        }
        canvas.setPenWidth(1);
        // Legend entry beside the frame.
        const int y = f.top + static_cast<int>(r) * (textH + 6);
        canvas.fillRect({f.right + 12, y + textH / 2 - 3, f.right + 30, y + textH / 2 + 3});
        canvas.setBrushStyle(BrushStyle::Clear); // text on the white ground, not on the line colour
        canvas.textOut(f.right + 36, y, rule.name);
    }
}

} // namespace ximo
