// Least squares with the working shown, checked by hand on three points.
#include "datatable/regression_working.h"

#include "datatable/data_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace ximo {
namespace {

// x = 1, 2, 3 and y = 2, 3, 5: Σx = 6, Σy = 10, Σx² = 14, Σxy = 23, Σy² = 38; x̄ = 2,
// ȳ = 10/3; Sxx = 2, Sxy = 3, Syy = 14/3; b = 3/2, a = 10/3 - 3 = 1/3, r = 3 / √(2·14/3),
// r² = 81/84; residuals 1/6, -1/3, 1/6.
TEST(RegressionWorking, ThreePointsByHand) {
    const RegressionWorking w = regressionWorking({1, 2, 3}, {2, 3, 5});
    EXPECT_EQ(w.sumX, 6);
    EXPECT_EQ(w.sumY, 10);
    EXPECT_EQ(w.sumXX, 14);
    EXPECT_EQ(w.sumXY, 23);
    EXPECT_EQ(w.sumYY, 38);
    ASSERT_TRUE(w.hasLine && w.hasR);
    EXPECT_DOUBLE_EQ(w.slope, 1.5);
    EXPECT_DOUBLE_EQ(w.intercept, 1.0 / 3);
    EXPECT_DOUBLE_EQ(w.r, 9 / std::sqrt(84.0));

    const std::vector<std::string> expected{
        "Least squares line y = a + b·x, y from Col 2, x from Col 1",
        "n   = 3",
        "Σx  =       6.0000",
        "Σy  =      10.0000",
        "Σx² =      14.0000",
        "Σxy =      23.0000",
        "Σy² =      38.0000",
        "",
        "Means:",
        "  x̄ = Σx / n = 6.0000 / 3 = 2.0000",
        "  ȳ = Σy / n = 10.0000 / 3 = 3.3333",
        "",
        "Deviations from the means, dx = x - x̄ and dy = y - ȳ:",
        "          dx           dy          dx²        dx·dy          dy²",
        "     -1.0000      -1.3333       1.0000       1.3333       1.7778",
        "      0.0000      -0.3333       0.0000       0.0000       0.1111",
        "      1.0000       1.6667       1.0000       1.6667       2.7778",
        "  Sxx = Σdx²   = 2.0000",
        "  Sxy = Σdx·dy = 3.0000",
        "  Syy = Σdy²   = 4.6667",
        "",
        "Solution:",
        "  b = Sxy / Sxx = 3.0000 / 2.0000 = 1.5000",
        "  a = ȳ - b·x̄ = 3.3333 - 1.5000·2.0000 = 0.3333",
        "  y = 0.3333 + 1.5000·x",
        "",
        "r  = Sxy / √(Sxx·Syy) = 3.0000 / √(2.0000·4.6667) = 0.9820",
        "r² = 0.9643",
        "",
        "Residuals:",
        "           x            y      a + b·x  y - (a + b·x)",
        "      1.0000       2.0000       1.8333         0.1667",
        "      2.0000       3.0000       3.3333        -0.3333",
        "      3.0000       5.0000       4.8333         0.1667",
        "Σ residual² = 0.1667",
    };
    EXPECT_EQ(workingLines(w, 1, 2), expected);
}

// A printed number and half a unit of its last digit.
struct Printed {
    double value = 0, half = 0;
};

Printed printed(const std::string& text) {
    const auto point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
    return {std::stod(text), 0.5 * std::pow(10.0, -decimals)};
}

// The numbers of a line in order, "(-6.0000)" read as -6.
std::vector<Printed> numbersIn(const std::string& line) {
    static const std::regex number(R"(-?[0-9]+\.[0-9]+)");
    std::vector<Printed> found;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        found.push_back(printed(it->str()));
    return found;
}

const std::string* lineStarting(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
        if (line.rfind(start, 0) == 0) return &line;
    return nullptr;
}

// Whether result is f of the inputs to the printed digits: f over every corner of the inputs
// give or take half a unit (each f here is monotone in each input) spans the result, give or
// take its own half unit.
::testing::AssertionResult holds(const std::string& line, const std::function<double(const double*)>& f,
                                 const std::vector<Printed>& inputs, Printed result) {
    double low = HUGE_VAL, high = -HUGE_VAL;
    std::vector<double> corner(inputs.size());
    for (unsigned mask = 0; mask < (1u << inputs.size()); ++mask) {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            corner[i] = inputs[i].value + ((mask >> i) & 1 ? inputs[i].half : -inputs[i].half);
        const double v = f(corner.data());
        low = std::min(low, v);
        high = std::max(high, v);
    }
    const double slack = 1e-12 * (1 + std::fabs(result.value));
    if (result.value >= low - result.half - slack && result.value <= high + result.half + slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << line << "': the inputs give " << low << " .. " << high;
}

// Recomputes every equation of the working from the numbers it prints, as a student would,
// and the deviations from the data; checks that no square root of a negative number shows.
void checkRecomputes(const std::vector<double>& xs, const std::vector<double>& ys) {
    const auto lines = workingLines(regressionWorking(xs, ys), 1, 2);
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    SCOPED_TRACE(all);
    EXPECT_EQ(all.find("√(-"), std::string::npos);
    const double n = double(xs.size());
    const auto ratio = [](const double* v) { return v[0] / v[1]; };
    double means[2] = {};
    for (int k = 0; k < 2; ++k) {
        const std::string* line = lineStarting(lines, k == 0 ? "  x̄ = " : "  ȳ = ");
        ASSERT_NE(line, nullptr);
        const auto v = numbersIn(*line);
        ASSERT_EQ(v.size(), 2u);
        EXPECT_TRUE(holds(*line, ratio, {v[0], {n, 0}}, v[1]));
        means[k] = v[1].value;
    }
    const auto table =
        std::find(lines.begin(), lines.end(), "Deviations from the means, dx = x - x̄ and dy = y - ȳ:");
    if (table == lines.end()) return; // no spread in x: the working stops at the means
    double sums[3] = {}, halves[3] = {};
    for (std::size_t k = 0; k < xs.size(); ++k) {
        const std::string& row = *(table + 2 + std::ptrdiff_t(k));
        const auto v = numbersIn(row);
        ASSERT_EQ(v.size(), 5u) << row;
        // The deviations from the data and the printed means (the means' rounding moves them
        // by no more than half a unit).
        EXPECT_TRUE(holds(
            row, [&](const double* m) { return xs[k] - m[0]; }, {{means[0], 5e-5}}, v[0]));
        EXPECT_TRUE(holds(
            row, [&](const double* m) { return ys[k] - m[0]; }, {{means[1], 5e-5}}, v[1]));
        const auto product = [](const double* p) { return p[0] * p[1]; };
        EXPECT_TRUE(holds(row, product, {v[0], v[0]}, v[2]));
        EXPECT_TRUE(holds(row, product, {v[0], v[1]}, v[3]));
        EXPECT_TRUE(holds(row, product, {v[1], v[1]}, v[4]));
        for (int c = 0; c < 3; ++c) {
            sums[c] += v[std::size_t(2 + c)].value;
            halves[c] += v[std::size_t(2 + c)].half;
        }
    }
    const char* sumLines[] = {"  Sxx = ", "  Sxy = ", "  Syy = "};
    double s[3] = {};
    for (int c = 0; c < 3; ++c) {
        const std::string* line = lineStarting(lines, sumLines[c]);
        ASSERT_NE(line, nullptr);
        const auto v = numbersIn(*line);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_TRUE(holds(
            *line, [](const double* p) { return p[0]; }, {{sums[c], halves[c]}}, v[0]));
        s[c] = v[0].value;
    }
    const std::string* bLine = lineStarting(lines, "  b = ");
    if (bLine == nullptr) return; // Sxx is 0
    const auto b = numbersIn(*bLine);
    ASSERT_EQ(b.size(), 3u);
    // A quotient's operands carry the digits its result needs: the sums' lines, to theirs.
    EXPECT_NEAR(b[0].value, s[1], 5e-5);
    EXPECT_NEAR(b[1].value, s[0], 5e-5);
    EXPECT_TRUE(holds(*bLine, ratio, {b[0], b[1]}, b[2]));
    const std::string* aLine = lineStarting(lines, "  a = ");
    ASSERT_NE(aLine, nullptr);
    const auto a = numbersIn(*aLine);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].value, means[1]);
    EXPECT_EQ(a[1].value, b[2].value);
    EXPECT_EQ(a[2].value, means[0]);
    EXPECT_TRUE(holds(
        *aLine, [](const double* p) { return p[0] - p[1] * p[2]; }, {a[0], a[1], a[2]}, a[3]));
    // b's rounding moves b·x̄ by a few units of a's last digit at most (four decimals of b would
    // move it by thousands where x̄ is near 1e8): a recomputes from the printed b.
    EXPECT_LE(a[1].half * std::fabs(a[2].value), 10 * a[3].half) << *aLine;
    const std::string* rLine = lineStarting(lines, "r  = ");
    if (rLine == nullptr) {
        EXPECT_NE(all.find("All y values are equal"), std::string::npos);
        return;
    }
    const auto r = numbersIn(*rLine);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[0].value, s[1], 5e-5);
    EXPECT_NEAR(r[1].value, s[0], 5e-5);
    EXPECT_NEAR(r[2].value, s[2], 5e-5);
    EXPECT_TRUE(holds(
        *rLine, [](const double* p) { return p[0] / std::sqrt(p[1] * p[2]); }, {r[0], r[1], r[2]}, r[3]));
}

TEST(RegressionWorking, EveryLineRecomputesFromThePrintedNumbers) {
    struct Case {
        const char* name;
        std::vector<double> xs, ys;
    } cases[] = {
        {"small", {1, 2, 3}, {2, 3, 5}},
        {"negative", {-1, -2, -3}, {2, 3, 5}},
        {"falling", {1, 2, 3, 4}, {10, 7, 5, 1}},
        // The raw sums cancel: Σx² - (Σx)²/n keeps no digit of Sxx.
        {"x near 1e8",
         {100000000.1, 100000000.6, 100000001.3, 100000001.9, 100000002.4},
         {1.1, 1.9, 3.2, 3.8, 5.1}},
        {"y near -1e7", {0.5, 1.5, 2.5}, {-10000000.25, -10000001.5, -10000002.25}},
        {"flat y", {1, 2, 3}, {4, 4, 4}},
        {"equal x, not exact in binary", {0.1, 0.1, 0.1}, {1, 2, 4}},
        {"equal large x",
         {12345678.9, 12345678.9, 12345678.9, 12345678.9, 12345678.9, 12345678.9, 12345678.9},
         {1, 2, 3, 4, 5, 6, 7}},
        {"equal y, not exact in binary", {1, 2, 3}, {0.7, 0.7, 0.7}},
        {"one point", {2}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkRecomputes(c.xs, c.ys);
    }
}

// The raw sums of x near 1e8 cancel (Σx² - (Σx)²/n keeps no digit of Sxx); the centred sums
// keep every digit, and b carries the decimals that b·x̄ needs.
TEST(RegressionWorking, LargeOffsetShowsTheCentredSums) {
    const auto lines =
        workingLines(regressionWorking({100000000.1, 100000000.6, 100000001.3, 100000001.9, 100000002.4},
                                       {1.1, 1.9, 3.2, 3.8, 5.1}),
                     1, 2);
    for (const char* line : {"  x̄ = Σx / n = 500000006.3000 / 5 = 100000001.2600", "  Sxx = Σdx²   = 3.4920",
                             "  Sxy = Σdx·dy = 5.8440", "  Syy = Σdy²   = 9.9080",
                             "  b = Sxy / Sxx = 5.844000034630 / 3.492000042677 = 1.673539508364",
                             "  a = ȳ - b·x̄ = 3.0200 - 1.673539508364·100000001.2600 = -167353949.9251",
                             "r  = Sxy / √(Sxx·Syy) = 5.8440 / √(3.4920·9.9080) = 0.9935"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// Every quotient of the working, divided out from the digits it shows and rounded to the
// result's decimals, gives the result shown: the operands carry the digits the result needs.
TEST(RegressionWorking, EveryQuotientRecomputesFromItsDigits) {
    static const std::regex mean(R"(= (-?[0-9.]+) / ([0-9]+) = (-?[0-9.]+)$)");
    static const std::regex slope(R"(= (-?[0-9.]+) / (-?[0-9.]+) = (-?[0-9.]+)$)");
    static const std::regex r(R"(= (-?[0-9.]+) / √\((-?[0-9.]+)·(-?[0-9.]+)\) = (-?[0-9.]+)$)");
    const auto decimalsOf = [](const std::string& t) {
        const auto point = t.find('.');
        return point == std::string::npos ? 0 : int(t.size() - point - 1);
    };
    const auto rounded = [](long double v, int decimals) {
        char text[128];
        std::snprintf(text, sizeof text, "%.*Lf", decimals, v);
        return std::string(text);
    };
    const std::vector<double> dx{0.1, 0.6, 1.3, 1.9, 2.4}, dy{1.1, 1.9, 3.2, 3.8, 5.1};
    for (const double offset : {1e4, 1e8, 1e12}) {
        for (const bool onY : {false, true}) {
            SCOPED_TRACE(std::to_string(offset) + (onY ? " on y" : " on x"));
            std::vector<double> xs, ys;
            for (std::size_t k = 0; k < dx.size(); ++k) {
                xs.push_back(onY ? dx[k] : offset + dx[k]);
                ys.push_back(onY ? offset + dy[k] : dy[k]);
            }
            int quotients = 0;
            for (const std::string& line : workingLines(regressionWorking(xs, ys), 1, 2)) {
                std::smatch m;
                long double value = 0;
                std::string shown;
                if (std::regex_search(line, m, r)) {
                    value = std::strtold(m[1].str().c_str(), nullptr) /
                            std::sqrt(std::strtold(m[2].str().c_str(), nullptr) *
                                      std::strtold(m[3].str().c_str(), nullptr));
                    shown = m[4];
                } else if (std::regex_search(line, m, mean) || std::regex_search(line, m, slope)) {
                    value =
                        std::strtold(m[1].str().c_str(), nullptr) / std::strtold(m[2].str().c_str(), nullptr);
                    shown = m[3];
                } else {
                    continue;
                }
                ++quotients;
                EXPECT_EQ(rounded(value, decimalsOf(shown)), shown) << line;
            }
            EXPECT_EQ(quotients, 4); // the two means, b and r
        }
    }
}

TEST(RegressionWorking, WhereThereIsNoLineOrNoR) {
    struct Case {
        std::vector<double> xs, ys;
        const char* says;
        bool hasLine;
    } cases[] = {
        {{}, {}, "No row holds numbers in both columns: there is nothing to fit.", false},
        {{2, 2, 2}, {1, 2, 3}, "All x values are equal: Sxx = Σ(x - x̄)² = 0, so no single line fits.", false},
        // The mean of three 0.1 is not 0.1 in binary: the deviations are not all 0.
        {{0.1, 0.1, 0.1},
         {1, 2, 4},
         "All x values are equal: Sxx = Σ(x - x̄)² = 0, so no single line fits.",
         false},
        {std::vector<double>(7, 12345678.9),
         {1, 2, 3, 4, 5, 6, 7},
         "All x values are equal: Sxx = Σ(x - x̄)² = 0, so no single line fits.",
         false},
        {{1, 2}, {1, 1}, "All y values are equal: Syy = 0, the line is flat and r is not defined.", true},
        {{1, 2, 3},
         {0.7, 0.7, 0.7},
         "All y values are equal: Syy = 0, the line is flat and r is not defined.",
         true},
        {{1e-300, 2e-300},
         {1, 2},
         "The x values differ too little: Sxx is 0 in double precision, so no single line fits.",
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.says);
        const RegressionWorking w = regressionWorking(k.xs, k.ys);
        EXPECT_EQ(w.hasLine, k.hasLine);
        EXPECT_FALSE(w.hasR);
        const auto lines = workingLines(w, 1, 2);
        EXPECT_NE(std::find(lines.begin(), lines.end(), k.says), lines.end());
    }
    // The flat line still shows its residuals, all 0.
    const auto flat = workingLines(regressionWorking({1, 2, 3}, {4, 4, 4}), 1, 2);
    EXPECT_EQ(flat.back(), "Σ residual² = 0.0000");
}

using WorkingTableTest = testing::TableFixture;

TEST_F(WorkingTableTest, AppendedToTheMemoForTheRegressionsColumns) {
    table.LASTCOL = 3;
    type(1, {"2", "3", "5"});
    type(3, {"1", "2", "3"});
    state.REGXCOL = 3;
    state.REGYCOL = 1;
    table.memo = {"earlier line"};
    appendRegressionWorking(table);
    EXPECT_TRUE(state.REGRESSING);
    EXPECT_TRUE(table.memoVisible);
    ASSERT_GT(table.memo.size(), 2u);
    EXPECT_EQ(table.memo[0], "earlier line");
    EXPECT_EQ(table.memo[1], "Least squares line y = a + b·x, y from Col 1, x from Col 3");
    EXPECT_EQ(table.memo.back(), "Σ residual² = 0.1667");
}

} // namespace
} // namespace ximo
