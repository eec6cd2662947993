// Newton-Raphson runs: convergence, flat functions, the line limit.
#include "numeric/newton.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

// Feeds a formula and a start value to NEWT and checks the text lines it returns: a row per
// iterate, two blank lines, then the verdict. x goes in as the start and holds the last
// approximation afterwards. Runs end by converging, by a difference quotient of 0, or at 1500
// rows.
struct Newton : ::testing::Test {
    std::vector<std::string> run(const char* formula, double start) {
        s.SFUNC = formula;
        x = start;
        return NEWT(s, ev, x);
    }
    State s;
    Evaluator ev{s};
    double x = 0;
};

TEST_F(Newton, SquareRootOfTwoFromOne) {
    const auto lines = run("x*x-2", 1);
    // The slope is a difference quotient over 0.0001, not the derivative. At 1 it is 2.0001, so
    // the second iterate is 1 + 1 / 2.0001 = 1.499975 instead of 1.5.
    const std::vector<std::string> iterates{"1.00000000", "1.49997500", "1.41666805",
                                            "1.41421578", "1.41421356", "1.41421356"};
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t i = 0; i < iterates.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].substr(0, 8), std::string(7, ' ') + std::to_string(i + 1));
        // A row is an 8-wide number, a space, the iterate in 15 columns, a space and the function
        // value in 15, so the iterate begins at index 9.
        EXPECT_EQ(lines[i].substr(9, 15), "     " + iterates[i]);
        EXPECT_EQ(lines[i].size(), 8u + 1 + 15 + 1 + 15);
    }
    EXPECT_EQ(lines[0], "       1      1.00000000     -1.00000000");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "    A zero is at X =       1.41421356");
    EXPECT_NEAR(x, 1.41421356, 1e-8);
}

TEST_F(Newton, ZeroAtTheStartAndFlatFunctions) {
    const auto zero = run("x", 0);
    ASSERT_EQ(zero.size(), 5u);
    EXPECT_EQ(zero[4], "    A zero is at X =       0.00000000");

    const auto flat = run("5", 3);
    const std::vector<std::string> expected{
        "       1      3.00000000      5.00000000",
        "       2      3.00000000      5.00000000",
        "",
        "",
        "  A zero couldn't be found after",
        "  1500 iterations.",
        "  (It stopped after 1 iteration: the difference quotient was 0 at X = 3.)"};
    EXPECT_EQ(flat, expected);

    // atan(x) from 3 overshoots further each step until x + 0.0001 is x: the quotient is 0.
    const auto far = run("atan(x)", 3);
    ASSERT_LT(far.size(), 20u);
    EXPECT_EQ(far[far.size() - 2], "  1500 iterations.");
    // Besides its rows the output has two blank and three closing lines. The first row is the
    // start itself, so the iterations number size - 5 - 1 = size - 6.
    EXPECT_EQ(far.back().rfind("  (It stopped after " + std::to_string(far.size() - 6) +
                                   " iterations: the difference quotient was 0 at X = ",
                               0),
              0u)
        << far.back();
}

TEST_F(Newton, NoRealZeroRunsToTheLineLimit) {
    const auto lines = run("x*x+1", 0.5);
    // 1500 rows, two blank lines and two closing lines; the early stop note is absent because the
    // limit was really reached.
    ASSERT_EQ(lines.size(), 1504u);
    EXPECT_EQ(lines[1499].substr(0, 8), "    1500");
    EXPECT_EQ(lines[1502], "  A zero couldn't be found after");
}

TEST_F(Newton, NonFiniteIteratesAreReadable) {
    const auto lines = run("1E300*x*x*x*x", 1E100); // the difference quotient overflows
    ASSERT_GE(lines.size(), 2u);
    // Both function values in the quotient are infinite, and infinity minus infinity is NaN.
    EXPECT_NE(lines[1].find("NaN"), std::string::npos) << lines[1];
    EXPECT_EQ(lines.back(), "  1500 iterations.");
}

} // namespace
} // namespace ximo
