// Least squares with the working shown.
#include "datatable/regression_working.h"

#include "datatable/cell_format.h"
#include "datatable/data_table.h"
#include "plot/canvas.h"
#include "plot/plot_surface.h"
#include "state/state.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace ximo {

namespace {

constexpr int workingDecimals = 4;

// A number inside a line of working: 4 decimals unless told, no padding.
std::string num(double v, int decimals = workingDecimals) {
    return fixedText(v, 0, decimals, tableWords);
}
// "+ v" or "- |v|" after an earlier term.
std::string plus(double v, int decimals = workingDecimals) {
    return (std::signbit(v) ? " - " : " + ") + num(std::fabs(v), decimals);
}
// Digits before the point of |v|; 0 below 1.
int wholeDigits(double v) {
    v = std::fabs(v);
    return std::isfinite(v) && v >= 1 ? int(std::floor(std::log10(v))) + 1 : 0;
}
// The decimals of b such that b·x̄ in a = ȳ - b·x̄ still recomputes to about four decimals: one
// more for every digit of x̄ after its first before the point, within the digits a double holds.
int slopeDecimals(double slope, double meanX) {
    return std::clamp(workingDecimals + wholeDigits(meanX) - 1, workingDecimals,
                      std::max(workingDecimals, 15 - wholeDigits(slope)));
}
// The operands and the result of a quotient as printed: the operands carry as many decimals
// (four at least) as it takes for the quotient of their printed digits to round to the printed
// result, so a student who divides what is shown gets what is shown.
struct Quotient {
    std::vector<std::string> operands;
    std::string result;
};
template <typename F>
Quotient quotient(F recompute, std::initializer_list<double> operands, double result, int resultDecimals) {
    constexpr int mostDecimals = 20;
    Quotient q;
    q.result = num(result, resultDecimals);
    for (int decimals = workingDecimals; decimals <= mostDecimals; ++decimals) {
        q.operands.clear();
        std::vector<long double> shown;
        for (const double v : operands) {
            q.operands.push_back(num(v, decimals));
            shown.push_back(std::strtold(q.operands.back().c_str(), nullptr));
        }
        const std::string again = num(static_cast<double>(recompute(shown)), resultDecimals);
        if (again == q.result) return q;
        // With every digit of the operands shown, the result is the one they give.
        if (decimals == mostDecimals) q.result = again;
    }
    return q;
}
long double ratio(const std::vector<long double>& v) {
    return v[0] / v[1];
}

// A number in a column of the sums and the tables; a product with a zero deviation is 0, not -0.
std::string cell(double v) {
    return formatCell(v == 0 ? 0.0 : v);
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
    w.meanX = w.sumX / double(n);
    w.meanY = w.sumY / double(n);
    for (std::size_t k = 0; k < n; ++k) {
        w.sxy += (w.ys[k] - w.meanY) * (w.xs[k] - w.meanX);
        w.sxx += (w.xs[k] - w.meanX) * (w.xs[k] - w.meanX);
        w.syy += (w.ys[k] - w.meanY) * (w.ys[k] - w.meanY);
    }
    // Equal values whose mean is not exact in binary (0.1 three times) leave deviations of a
    // few units in the last place: the values themselves tell whether there is spread.
    const auto allEqual = [](const std::vector<double>& v) {
        return std::all_of(v.begin(), v.end(), [&](double e) { return e == v.front(); });
    };
    w.xEqual = allEqual(w.xs);
    w.yEqual = allEqual(w.ys);
    if (w.xEqual || w.sxx == 0) return w;
    w.hasLine = true;
    w.slope = w.sxy / w.sxx;
    w.intercept = w.meanY - w.slope * w.meanX;
    if (w.yEqual || w.sxx * w.syy == 0) return w;
    w.hasR = true;
    w.r = w.sxy / std::sqrt(w.sxx * w.syy);
    return w;
}

std::vector<std::string> workingLines(const RegressionWorking& w, std::int32_t cx, std::int32_t cy) {
    std::vector<std::string> out;
    const std::size_t count = w.xs.size();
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
    out.push_back("Means:");
    const Quotient mx = quotient(ratio, {w.sumX, double(count)}, w.meanX, workingDecimals);
    const Quotient my = quotient(ratio, {w.sumY, double(count)}, w.meanY, workingDecimals);
    out.push_back("  x̄ = Σx / n = " + mx.operands[0] + " / " + ns + " = " + mx.result);
    out.push_back("  ȳ = Σy / n = " + my.operands[0] + " / " + ns + " = " + my.result);
    out.emplace_back();
    if (w.xEqual) {
        out.push_back("All x values are equal: Sxx = Σ(x - x̄)² = 0, so no single line fits.");
        return out;
    }
    out.push_back("Deviations from the means, dx = x - x̄ and dy = y - ȳ:");
    out.push_back("          dx           dy          dx²        dx·dy          dy²");
    for (std::size_t k = 0; k < count; ++k) {
        const double dx = w.xs[k] - w.meanX, dy = w.ys[k] - w.meanY;
        out.push_back(cell(dx) + " " + cell(dy) + " " + cell(dx * dx) + " " + cell(dx * dy) + " " +
                      cell(dy * dy));
    }
    out.push_back("  Sxx = Σdx²   = " + num(w.sxx));
    out.push_back("  Sxy = Σdx·dy = " + num(w.sxy));
    out.push_back("  Syy = Σdy²   = " + num(w.syy));
    out.emplace_back();
    if (!w.hasLine) {
        out.push_back(
            "The x values differ too little: Sxx is 0 in double precision, so no single line fits.");
        return out;
    }
    const int bDecimals = slopeDecimals(w.slope, w.meanX);
    out.push_back("Solution:");
    const Quotient b = quotient(ratio, {w.sxy, w.sxx}, w.slope, bDecimals);
    out.push_back("  b = Sxy / Sxx = " + b.operands[0] + " / " + b.operands[1] + " = " + b.result);
    const auto inParentheses = [](double v, const std::string& text) {
        return std::signbit(v) ? "(" + text + ")" : text;
    };
    out.push_back("  a = ȳ - b·x̄ = " + my.result + " - " + inParentheses(w.slope, b.result) + "·" +
                  inParentheses(w.meanX, mx.result) + " = " + num(w.intercept));
    out.push_back("  y = " + num(w.intercept) + plus(w.slope, bDecimals) + "·x");
    out.emplace_back();
    if (w.hasR) {
        const Quotient r =
            quotient([](const std::vector<long double>& v) { return v[0] / std::sqrt(v[1] * v[2]); },
                     {w.sxy, w.sxx, w.syy}, w.r, workingDecimals);
        out.push_back("r  = Sxy / √(Sxx·Syy) = " + r.operands[0] + " / √(" + r.operands[1] + "·" +
                      r.operands[2] + ") = " + r.result);
        out.push_back("r² = " + num(w.r * w.r));
    } else if (w.yEqual) {
        out.push_back("All y values are equal: Syy = 0, the line is flat and r is not defined.");
    } else {
        out.push_back(
            "The y values differ too little: Sxx·Syy is 0 in double precision, so r is not defined.");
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
