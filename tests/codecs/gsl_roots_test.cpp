// GSL's Brent solver behind brentZero: to the tolerance asked, and nothing for a bracket
// without a sign change or a function without a finite value.
#include "codecs/gsl_roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ximo {
namespace {

TEST(BrentZero, ToTheToleranceAsked) {
    const auto root = brentZero([](double x) { return x * x * x - 2; }, 0, 2, 1e-14);
    ASSERT_TRUE(root);
    EXPECT_NEAR(*root, std::cbrt(2.0), 1e-14);
    // A jump gives Brent nothing to interpolate: it closes the bracket by halving, so only
    // the tolerance decides how near it comes.
    const double jump = 0.123456789;
    const auto step = brentZero([&](double x) { return x < jump ? -1.0 : 1.0; }, -1, 1, 1e-12);
    ASSERT_TRUE(step);
    EXPECT_NEAR(*step, jump, 2e-12);
}

TEST(BrentZero, NothingWithoutABracketOrAValue) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(brentZero([](double x) { return x * x + 1; }, -1, 2, 1e-12));               // no sign change
    EXPECT_FALSE(brentZero([](double x) { return x; }, 1, -1, 1e-12));                       // reversed
    EXPECT_FALSE(brentZero([](double x) { return x; }, 1, 1, 1e-12));                        // empty
    EXPECT_FALSE(brentZero([](double x) { return x; }, -INFINITY, 1, 1e-12));                // not finite
    EXPECT_FALSE(brentZero([&](double x) { return x > 0.3 ? nan : x - 0.5; }, 0, 1, 1e-12)); // no value
}

} // namespace
} // namespace ximo
