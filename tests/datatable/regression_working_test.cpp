// Least squares with the working shown, checked by hand on three points.
#include "datatable/regression_working.h"

#include "datatable/data_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ximo {
namespace {

// x = 1, 2, 3 and y = 2, 3, 5: Σx = 6, Σy = 10, Σx² = 14, Σxy = 23, Σy² = 38;
// b = (3·23 - 6·10) / (3·14 - 36) = 9/6, a = (10 - 1.5·6) / 3 = 1/3,
// r = 9 / √(6·14) = 0.98198, r² = 81/84; residuals 1/6, -1/3, 1/6.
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
        "Normal equations:",
        "  n·a  + Σx·b  = Σy     3·a + 6.0000·b = 10.0000",
        "  Σx·a + Σx²·b = Σxy    6.0000·a + 14.0000·b = 23.0000",
        "",
        "Solution:",
        "  b = (n·Σxy - Σx·Σy) / (n·Σx² - (Σx)²)",
        "    = (3·23.0000 - 6.0000·10.0000) / (3·14.0000 - 6.0000²)",
        "    = 9.0000 / 6.0000 = 1.5000",
        "  a = (Σy - b·Σx) / n = (10.0000 - 1.5000·6.0000) / 3 = 0.3333",
        "  y = 0.3333 + 1.5000·x",
        "",
        "r  = (n·Σxy - Σx·Σy) / √((n·Σx² - (Σx)²)·(n·Σy² - (Σy)²))",
        "   = 9.0000 / √(6.0000·14.0000) = 0.9820",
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

TEST(RegressionWorking, NegativeNumbersInParentheses) {
    const auto lines = workingLines(regressionWorking({-1, -2, -3}, {2, 3, 5}), 1, 2);
    EXPECT_EQ(lines[9], "  n·a  + Σx·b  = Σy     3·a - 6.0000·b = 10.0000");
    EXPECT_EQ(lines[14], "    = (3·(-23.0000) - (-6.0000)·10.0000) / (3·14.0000 - (-6.0000)²)");
    EXPECT_EQ(lines[16], "  a = (Σy - b·Σx) / n = (10.0000 - (-1.5000)·(-6.0000)) / 3 = 0.3333");
    EXPECT_EQ(lines[17], "  y = 0.3333 - 1.5000·x");
}

TEST(RegressionWorking, WhereThereIsNoLineOrNoR) {
    struct Case {
        std::vector<double> xs, ys;
        const char* says;
        bool hasLine;
    } cases[] = {
        {{}, {}, "No row holds numbers in both columns: there is nothing to fit.", false},
        {{2, 2, 2},
         {1, 2, 3},
         "All x values are equal: n·Σx² - (Σx)² = 0, so the equations have no single solution.",
         false},
        {{1, 2, 3}, {4, 4, 4}, "All y values are equal: the line is flat and r is not defined.", true},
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
