// The least-squares line with its working shown: the sums, the means, the sums about the
// means, the solution, r and the residuals, for a student to follow step by step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

class Canvas;
class DataTable;
struct State;

struct RegressionWorking {
    std::vector<double> xs, ys; // the pairs, in row order
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0, sumYY = 0;
    double meanX = 0, meanY = 0;
    double sxx = 0, sxy = 0, syy = 0;    // the sums about the means
    bool xEqual = false, yEqual = false; // every x (y) value is the same number
    bool hasLine = false;                // x has spread: the normal equations have one solution
    bool hasR = false;                   // y has spread as well
    double slope = 0, intercept = 0, r = 0;
};

/// The rows whose cells in columns cx and cy both read as numbers, after CHECKFILE, as
/// REGRESS takes them; nothing for a column outside 1..5.
void regressionPairs(DataTable& table, std::int32_t cx, std::int32_t cy, std::vector<double>& xs,
                     std::vector<double>& ys);

/// The sums and the line of the pairs, from the deviations about the means (REGRESS shows
/// the same line). Whether x or y has spread is decided from the values themselves: equal
/// values whose mean is not exact in binary still have none.
RegressionWorking regressionWorking(std::vector<double> xs, std::vector<double> ys);

/// The working as lines of text for response column cy on predictor column cx; a line
/// saying why where there is no line (no pairs, no spread in x) or no r (no spread in y).
std::vector<std::string> workingLines(const RegressionWorking& w, std::int32_t cx, std::int32_t cy);

/// "Regression with Working": the working for response column REGYCOL on predictor column
/// REGXCOL (the columns last chosen for the regression) appended to the memo, which is then
/// in use (REGRESSING, shown).
void appendRegressionWorking(DataTable& table);

} // namespace ximo
