// Descriptive statistics and the least-squares line of the data table.
#include "datatable/cell_format.h"
#include "datatable/data_table.h"
#include "datatable/regression_working.h"
#include "state/state.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ximo {
namespace {

/// Ascending by selection: each pass exchanges the first smallest remaining value into place.
/// Used only when a NaN is present, where no comparison sort is defined.
void selectionSort(std::vector<double>& v) {
    for (std::size_t p = 0; p + 1 < v.size(); ++p) {
        std::size_t best = p;
        for (std::size_t j = p + 1; j < v.size(); ++j)
            if (v[j] < v[best]) best = j;
        std::swap(v[p], v[best]);
    }
}

} // namespace

ColumnSummary summarizeColumn(std::vector<double> v) {
    ColumnSummary s;
    const std::size_t n = v.size();
    if (n == 0) return s;
    // Without NaNs every ascending order gives the same sums, median and mode as the
    // selection sort (equal values are interchangeable), so take the fast one.
    const bool hasNaN = std::any_of(v.begin(), v.end(), [](double x) { return std::isnan(x); });
    if (hasNaN)
        selectionSort(v);
    else
        std::sort(v.begin(), v.end());

    double sum = 0;
    for (double x : v)
        sum += x;
    s.mean = sum / static_cast<double>(n);
    s.median = n % 2 == 1 ? v[(n + 1) / 2 - 1] : (v[n / 2 - 1] + v[n / 2]) * 0.5;

    // The first value whose count of equal values from it onwards beats the best so far.
    std::size_t best = 1;
    if (hasNaN) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t k = 1 + static_cast<std::size_t>(std::count(v.begin() + i + 1, v.end(), v[i]));
            if (k > best) {
                best = k;
                s.mode = v[i];
                s.hasMode = true;
            }
        }
    } else {
        // Sorted: equal values form runs, and a run's first element has the run's count.
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && v[j] == v[i])
                ++j;
            if (j - i > best) {
                best = j - i;
                s.mode = v[i];
                s.hasMode = true;
            }
            i = j;
        }
    }

    double squares = 0;
    for (double x : v)
        squares += (x - s.mean) * (x - s.mean);
    s.stdDev = n == 1 ? 0.0 : std::sqrt(squares / static_cast<double>(n - 1));
    return s;
}

void DataTable::Descriptive1Click() {
    CHECKFILE();
    m_state.STATSCALLED = true;
    statGridVisible = true;
    statGrid[0][0] = "MEAN =";
    statGrid[0][1] = "Std_Dev =";
    statGrid[0][2] = "MEDIAN =";
    statGrid[0][3] = "MODE =";
    for (std::int32_t c = 1; c <= LASTCOL; ++c) {
        std::vector<double> values;
        values.reserve(static_cast<std::size_t>(LASTROW));
        for (std::int32_t r = 1; r <= LASTROW; ++r) {
            double v = 0;
            if (cellValue(c, r, v)) values.push_back(v);
        }
        if (values.empty()) return;
        const ColumnSummary s = summarizeColumn(std::move(values));
        auto& col = statGrid[static_cast<std::size_t>(c)];
        col[0] = formatCell(s.mean);
        col[2] = formatCell(s.median);
        col[3] = s.hasMode && s.mode != 0 ? formatCell(s.mode) : std::string();
        col[1] = formatCell(s.stdDev);
    }
}

void DataTable::REGRESS(std::int32_t cx, std::int32_t cy) {
    std::vector<double> xs, ys;
    regressionPairs(*this, cx, cy, xs, ys);
    m_state.REGRESSING = true;
    memoVisible = true;
    // No pairs at all counts as no spread in x.
    const RegressionWorking w = regressionWorking(std::move(xs), std::move(ys));
    if (!w.hasLine || !w.hasR) return;
    const double a = w.intercept, b = w.slope, r = w.r;

    auto right2 = [](std::int32_t v) {
        std::string t = std::to_string(v);
        return t.size() < 2 ? std::string(2 - t.size(), ' ') + t : t;
    };
    memo.push_back("Col " + right2(cy) + " vs Col " + right2(cx));
    memo.push_back("Y = " + fixedText(b, 9, 4, tableWords) + "*" + (a >= 0 ? " X+" : " X") +
                   fixedText(a, 0, 4, tableWords));
    memo.push_back("Correlation Coeff.= " + fixedText(r, 6, 4, tableWords));
    memo.push_back("-----------------");
}

std::int32_t DataTable::regressColumnChange(std::int32_t position, std::int32_t& column) const {
    if (position <= LASTCOL) column = position;
    return LASTCOL;
}

} // namespace ximo
