// The antiderivative F(x) = integral of f from a to x, at a point and along a walk.
#include "calculus/antiderivative.h"
#include "expr/program.h"
#include "state/variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ximo {
namespace {

TEST(Antiderivative, AtAPoint) {
    struct Case {
        const char* formula;
        double a, x, want;
    } cases[] = {
        {"2*x", 0, 3, 9},
        {"2*x", 3, 0, -9},
        {"cos(x)", 0, 1, std::sin(1.0)},
        {"1/x", 1, 5, std::log(5.0)},
        {"1/sqrt(x)", 0, 4, 4}, // an integrable end
        {"a", 1, 2, 7},         // A = 7
    };
    Variables vars;
    vars.A = 7;
    for (const Case& c : cases) {
        const AntiderivativeValue F = antiderivativeAt(Program(c.formula), vars, 'X', c.a, c.x);
        ASSERT_TRUE(F.ok) << c.formula << ": " << F.failure;
        EXPECT_NEAR(F.value, c.want, 1e-10) << c.formula;
    }
    EXPECT_FALSE(antiderivativeAt(Program("1/x"), vars, 'X', -1, 1).ok); // across the pole
    EXPECT_FALSE(antiderivativeAt(Program("x+"), vars, 'X', 0, 1).ok);
}

// Accumulated piece by piece outward from a: the same numbers as one integral each, in any
// order, and none beyond a pole on the far side of it.
TEST(Antiderivative, AlongAWalk) {
    std::vector<double> xs;
    for (int i = 0; i <= 40; ++i)
        xs.push_back(2 - i * 0.1); // a walk backwards, through a = 0.5 and the pole at 0
    std::vector<double> F(xs.size());
    std::vector<std::uint8_t> none(xs.size());
    antiderivativeBatch(Program("1/x"), Variables{}, 'X', 0.5, xs, F, none);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        if (xs[i] > 1e-9) {
            ASSERT_EQ(none[i], 0);
            EXPECT_NEAR(F[i], std::log(xs[i] / 0.5), 1e-10);
        } else {
            EXPECT_EQ(none[i], 1);
        }
    }
    const std::vector<double> grid{-2, -1, 0, 1, 2};
    std::vector<double> G(grid.size());
    std::vector<std::uint8_t> gNone(grid.size());
    antiderivativeBatch(Program("3*x^2"), Variables{}, 'X', 0, grid, G, gNone);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_EQ(gNone[i], 0);
        EXPECT_NEAR(G[i], grid[i] * grid[i] * grid[i], 1e-12);
    }
}

} // namespace
} // namespace ximo
