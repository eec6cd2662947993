// Least squares with the working shown.
#include "datatable/regression_working.h"

#include "datatable/cell_format.h"
#include "datatable/data_table.h"
#include "plot/canvas.h"
#include "plot/plot_surface.h"
#include "state/state.h"
#include "text/number_text.h"

#include <cmath>

namespace ximo {

namespace {

// A number inside a line of working: 4 decimals, no padding.
std::string num(double v) {
    return fixedText(v, 0, 4, tableWords);
}
// "+ v" or "- |v|" after an earlier term.
std::string plus(double v) {
    return (std::signbit(v) ? " - " : " + ") + num(std::fabs(v));
}
// A factor of a product, a negative one in parentheses.
std::string factor(double v) {
    return std::signbit(v) ? "(" + num(v) + ")" : num(v);
}
// A number in a column of the sums and the residual table.
std::string cell(double v) {
    return formatCell(v);
}

} // namespace

void regressionPairs(DataTable& table, std::int32_t cx, std::int32_t cy, std::vector<double>& xs,
                     std::vector<double>& ys) {
    table.CHECKFILE();
    xs.clear();
    ys.clear();
    if (cx < 1 || cx > maxDataColumn || cy < 1 || cy > maxDataColumn) return;
    for (std::int32_t r = 1; r <= table.LASTROW; ++r) {
        double x = 0, y = 0;
        if (table.cellValue(cx, r, x) && table.cellValue(cy, r, y)) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
}

RegressionWorking regressionWorking(std::vector<double> xs, std::vector<double> ys) {
    RegressionWorking w;
    w.xs = std::move(xs);
    w.ys = std::move(ys);
    const std::size_t n = w.xs.size();
    for (std::size_t k = 0; k < n; ++k) {
        const double x = w.xs[k], y = w.ys[k];
        w.sumX += x;
        w.sumY += y;
        w.sumXX += x * x;
        w.sumXY += x * y;
        w.sumYY += y * y;
    }
    if (n == 0) return w;
    const double xBar = w.sumX / double(n), yBar = w.sumY / double(n);
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t k = 0; k < n; ++k) {
        sxy += (w.ys[k] - yBar) * (w.xs[k] - xBar);
        sxx += (w.xs[k] - xBar) * (w.xs[k] - xBar);
        syy += (w.ys[k] - yBar) * (w.ys[k] - yBar);
    }
    if (sxx == 0) return w;
    w.hasLine = true;
    w.slope = sxy / sxx;
    w.intercept = yBar - w.slope * xBar;
    if (sxx * syy == 0) return w;
    w.hasR = true;
    w.r = sxy / std::sqrt(sxx * syy);
    return w;
}

std::vector<std::string> workingLines(const RegressionWorking& w, std::int32_t cx, std::int32_t cy) {
    std::vector<std::string> out;
    const std::size_t count = w.xs.size();
    const double n = double(count);
    const std::string ns = std::to_string(count);
    out.push_back("Least squares line y = a + b·x, y from Col " + std::to_string(cy) + ", x from Col " +
                  std::to_string(cx));
    if (count == 0) {
        out.push_back("No row holds numbers in both columns: there is nothing to fit.");
        return out;
    }
    out.push_back("n   = " + ns);
    out.push_back("Σx  = " + cell(w.sumX));
    out.push_back("Σy  = " + cell(w.sumY));
    out.push_back("Σx² = " + cell(w.sumXX));
    out.push_back("Σxy = " + cell(w.sumXY));
    out.push_back("Σy² = " + cell(w.sumYY));
    out.emplace_back();
    out.push_back("Normal equations:");
    out.push_back("  n·a  + Σx·b  = Σy     " + ns + "·a" + plus(w.sumX) + "·b = " + num(w.sumY));
    out.push_back("  Σx·a + Σx²·b = Σxy    " + num(w.sumX) + "·a" + plus(w.sumXX) + "·b = " + num(w.sumXY));
    out.emplace_back();
    const double top = n * w.sumXY - w.sumX * w.sumY;
    const double below = n * w.sumXX - w.sumX * w.sumX;
    if (!w.hasLine) {
        out.push_back("All x values are equal: n·Σx² - (Σx)² = 0, so the equations have no single solution.");
        return out;
    }
    out.push_back("Solution:");
    out.push_back("  b = (n·Σxy - Σx·Σy) / (n·Σx² - (Σx)²)");
    out.push_back("    = (" + ns + "·" + factor(w.sumXY) + " - " + factor(w.sumX) + "·" + factor(w.sumY) +
                  ") / (" + ns + "·" + num(w.sumXX) + " - " + factor(w.sumX) + "²)");
    out.push_back("    = " + num(top) + " / " + num(below) + " = " + num(w.slope));
    out.push_back("  a = (Σy - b·Σx) / n = (" + num(w.sumY) + " - " + factor(w.slope) + "·" + factor(w.sumX) +
                  ") / " + ns + " = " + num(w.intercept));
    out.push_back("  y = " + num(w.intercept) + plus(w.slope) + "·x");
    out.emplace_back();
    if (w.hasR) {
        const double spreadY = n * w.sumYY - w.sumY * w.sumY;
        out.push_back("r  = (n·Σxy - Σx·Σy) / √((n·Σx² - (Σx)²)·(n·Σy² - (Σy)²))");
        out.push_back("   = " + num(top) + " / √(" + num(below) + "·" + num(spreadY) + ") = " + num(w.r));
        out.push_back("r² = " + num(w.r * w.r));
    } else {
        out.push_back("All y values are equal: the line is flat and r is not defined.");
    }
    out.emplace_back();
    out.push_back("Residuals:");
    out.push_back("           x            y      a + b·x  y - (a + b·x)");
    double squares = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double fit = w.intercept + w.slope * w.xs[k];
        const double residual = w.ys[k] - fit;
        squares += residual * residual;
        out.push_back(cell(w.xs[k]) + " " + cell(w.ys[k]) + " " + cell(fit) + "   " + cell(residual));
    }
    out.push_back("Σ residual² = " + num(squares));
    return out;
}

void appendRegressionWorking(DataTable& table) {
    const std::int32_t cx = table.state().REGXCOL, cy = table.state().REGYCOL;
    std::vector<double> xs, ys;
    regressionPairs(table, cx, cy, xs, ys);
    table.state().REGRESSING = true;
    table.memoVisible = true;
    for (std::string& line : workingLines(regressionWorking(std::move(xs), std::move(ys)), cx, cy))
        table.memo.push_back(std::move(line));
}

} // namespace ximo
