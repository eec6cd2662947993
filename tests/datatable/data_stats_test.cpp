// Descriptive statistics and the regression line of the data table.
#include "datatable/data_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ximo {
namespace {

using testing::TableFixture;
using Strings = std::vector<std::string>;

using StatsTest = TableFixture;

/// Result cells of column c: mean, deviation, median, mode.
Strings results(const DataTable& t, std::size_t c) {
    // The grid is indexed by column first, and its column 0 holds the labels. A column has a fifth
    // cell, which is not compared here.
    return {t.statGrid[c][0], t.statGrid[c][1], t.statGrid[c][2], t.statGrid[c][3]};
}

TEST_F(StatsTest, DescriptivePerColumn) {
    struct Case {
        const char* name;
        std::vector<const char*> values;
        // The deviation divides by n - 1. For 3, 1, 2, 2, 5, 5 the mean is 3 and the squared
        // differences add up to 14, so it is sqrt(14 / 5) = 1.6733. The median is the mean of the
        // middle values 2 and 3. A single value gives the deviation 0 instead of a division by
        // zero.
        Strings expected; // mean, std dev, median, mode
    } cases[] = {
        {"two modes: the smaller wins",
         {"3", "1", "2", "2", "5", "5"},
         {"      3.0000", "      1.6733", "      2.5000", "      2.0000"}},
        {"no value twice: no mode", {"4", "7", "9"}, {"      6.6667", "      2.5166", "      7.0000", ""}},
        {"the mode 0 is not shown", {"0", "0", "1"}, {"      0.3333", "      0.5774", "      0.0000", ""}},
        {"one value", {"8"}, {"      8.0000", "      0.0000", "      8.0000", ""}},
        {"unreadable cells are skipped",
         {"1", "abc", "3", "3"},
         {"      2.3333", "      1.1547", "      3.0000", "      3.0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        DataTable t(s, csv);
        // A new table has two columns; with one, the empty second column is kept out of the
        // command.
        t.LASTCOL = 1;
        // Row 0 holds the headers, so the values start at row 1.
        for (std::size_t r = 0; r < c.values.size(); ++r)
            t.setCell(1, static_cast<std::int32_t>(r + 1), c.values[r]);
        t.Descriptive1Click();
        EXPECT_EQ(results(t, 1), c.expected);
        EXPECT_TRUE(s.STATSCALLED);
        EXPECT_TRUE(t.statGridVisible);
        EXPECT_EQ(t.statGrid[0][0], "MEAN =");
        EXPECT_EQ(t.statGrid[0][1], "Std_Dev =");
        EXPECT_EQ(t.statGrid[0][2], "MEDIAN =");
        EXPECT_EQ(t.statGrid[0][3], "MODE =");
    }
}

TEST_F(StatsTest, AnEmptyColumnStopsTheCommand) {
    table.LASTCOL = 3;
    type(1, {"1", "2"});
    type(3, {"5", "6"});
    // Column 3 has data and would get new results if the command reached it. The markers tell a
    // column that was never touched from one that was blanked.
    table.statGrid[3] = {"old", "old", "old", "old", ""};
    table.Descriptive1Click();
    EXPECT_EQ(table.statGrid[1][0], "      1.5000");
    // The empty column itself loses its results before the command stops; column 1 keeps those
    // already written.
    EXPECT_EQ(results(table, 2), (Strings{"", "", "", ""}));
    EXPECT_EQ(results(table, 3), (Strings{"old", "old", "old", "old"}));
}

TEST(SummarizeColumn, NanValuesFollowTheSelectionOrder) {
    // A NaN is never smaller than anything: it stays where the selection leaves it.
    ColumnSummary s = summarizeColumn({2, std::nan(""), 1, 1});
    // One NaN makes the whole sum NaN. The mode survives because NaN equals nothing, itself
    // included, while the two 1s still count as a pair.
    EXPECT_TRUE(std::isnan(s.mean));
    EXPECT_TRUE(s.hasMode);
    EXPECT_EQ(s.mode, 1);
}

using RegressTest = TableFixture;

TEST_F(RegressTest, AppendsTheLineAndCorrelation) {
    struct Case {
        const char* name;
        // Both lists need the same length, as the loop below runs over x and reads y at the same
        // index.
        std::vector<const char*> x, y;
        // The whole memo after the call; an empty list means that not even the heading is written.
        // In the falling case the means are 2.5 and 5.75, the sum of products is -14.5 and the x
        // spread is 5, so the slope is -2.9 and the intercept 5.75 + 7.25 = 13. An intercept of
        // zero or more gets an explicit plus sign.
        Strings lines;
    } cases[] = {
        {"y = 2x",
         {"1", "2", "3"},
         {"2", "4", "6"},
         {"Col  2 vs Col  1", "Y =    2.0000* X+0.0000", "Correlation Coeff.= 1.0000", "-----------------"}},
        {"y = 2x - 1",
         {"1", "2", "3"},
         {"1", "3", "5"},
         {"Col  2 vs Col  1", "Y =    2.0000* X-1.0000", "Correlation Coeff.= 1.0000", "-----------------"}},
        {"falling",
         {"1", "2", "3", "4"},
         {"10", "7", "5", "1"},
         {"Col  2 vs Col  1", "Y =   -2.9000* X+13.0000", "Correlation Coeff.= -0.9918",
          "-----------------"}},
        {"rows with an unreadable cell are left out",
         {"1", "2", "nan", "3"},
         {"2", "4", "100", "6"},
         {"Col  2 vs Col  1", "Y =    2.0000* X+0.0000", "Correlation Coeff.= 1.0000", "-----------------"}},
        {"no spread in y", {"1", "2", "3"}, {"4", "4", "4"}, {}},
        {"no spread in x", {"2", "2", "2"}, {"1", "2", "3"}, {}},
        // Equal values whose mean is not exact in binary still have no spread.
        {"equal x, not exact in binary", {"0.1", "0.1", "0.1"}, {"1", "2", "4"}, {}},
        {"seven equal large x",
         {"12345678.9", "12345678.9", "12345678.9", "12345678.9", "12345678.9", "12345678.9", "12345678.9"},
         {"1", "2", "3", "4", "5", "6", "7"},
         {}},
        {"equal y, not exact in binary", {"1", "2", "3"}, {"0.7", "0.7", "0.7"}, {}},
        {"no pairs", {"a", "b"}, {"1", "2"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        // The memo accumulates over calls, so each case needs its own table.
        DataTable t(s, csv);
        for (std::size_t r = 0; r < c.x.size(); ++r) {
            t.setCell(1, static_cast<std::int32_t>(r + 1), c.x[r]);
            t.setCell(2, static_cast<std::int32_t>(r + 1), c.y[r]);
        }
        t.REGRESS(1, 2);
        EXPECT_EQ(t.memo, c.lines);
        // The memo is shown and the flag set even when no line could be fitted.
        EXPECT_TRUE(t.memoVisible);
        EXPECT_TRUE(s.REGRESSING);
    }
}

TEST_F(RegressTest, TheMemoAccumulatesAndNamesTheColumns) {
    table.LASTCOL = 3;
    type(1, {"1", "2", "3"});
    type(3, {"2", "4", "7"});
    // The x column is passed first, but the heading names y first. Each fit adds four lines, which
    // puts the second heading at index 4.
    table.REGRESS(1, 3);
    table.REGRESS(3, 1);
    // Must be an ASSERT: a shorter memo would make the index 4 below read out of range.
    ASSERT_EQ(table.memo.size(), 8u);
    EXPECT_EQ(table.memo[0], "Col  3 vs Col  1");
    EXPECT_EQ(table.memo[4], "Col  1 vs Col  3");
}

TEST_F(RegressTest, TheLastColumnServesAsXAndAsY) {
    table.LASTCOL = 5;
    type(1, {"1", "2", "3", "4"});
    type(3, {"1", "1", "2", "2"});
    // Column 5 is 2 * column 1 + 1, so the fit the other way round is 0.5 * X - 0.5. Column 3 lies
    // off that line and would pull the correlation below 1 if it were read by mistake.
    type(5, {"3", "5", "7", "9"});
    table.REGRESS(5, 1);
    table.REGRESS(1, 5);
    const Strings expected{
        "Col  1 vs Col  5", "Y =    0.5000* X-0.5000", "Correlation Coeff.= 1.0000", "-----------------",
        "Col  5 vs Col  1", "Y =    2.0000* X+1.0000", "Correlation Coeff.= 1.0000", "-----------------"};
    EXPECT_EQ(table.memo, expected);
}

TEST_F(RegressTest, DialogColumnsStopAtTheLastColumn) {
    table.LASTCOL = 3;
    EXPECT_EQ(table.regressColumnChange(3, state.REGYCOL), 3);
    EXPECT_EQ(state.REGYCOL, 3);
    // Column 4 lies beyond the last column. The expected value is 1, so the request is neither
    // taken over nor cut down to 3.
    table.regressColumnChange(4, state.REGXCOL);
    EXPECT_EQ(state.REGXCOL, 1);
}

} // namespace
} // namespace ximo
