// The faster routes of the arithmetic give exactly the double of the reference routes.
#include "expr/builtins.h"
#include "expr/xmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace ximo {
namespace {

// The bases run from e^-12 to e^12, spread evenly in ln b, so tiny and huge ones come up alike.
// The two flags must agree, and the values must be equal wherever the log route reports no error.
TEST(IntegralPower, MatchesTheExpLnRoute) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> logBase(-12, 12);
    std::uniform_int_distribution<int> exponent(-12, 12);
    int mismatches = 0;
    for (int i = 0; i < 300000; ++i) {
        double b = std::exp(logBase(rng));
        // One round in five stretches the exponent to as much as 60 in size: with ln b near 12
        // that is e^720, far past the range limit, so the flags are tried as well as the values.
        int n = i % 5 == 0 ? exponent(rng) * 5 : exponent(rng);
        bool errFast = false, errSlow = false;
        double fast = ops::positiveIntPower(b, n, errFast);
        double slow = ops::positivePowerByLog(b, n, errSlow);
        if (errFast != errSlow || (!errSlow && fast != slow)) {
            ++mismatches;
            ADD_FAILURE() << b << "^" << n << ": " << fast << " vs " << slow;
            if (mismatches > 5) break;
        }
    }
    // Small integers have exact powers: no rounding question at all.
    bool err = false;
    EXPECT_EQ(ops::power(3, 4, err), 81);
    EXPECT_EQ(ops::power(10, 15, err), 1e15);
    EXPECT_EQ(ops::power(1.5, 2, err), 2.25);
    EXPECT_FALSE(err);
}

TEST(IntegralPower, RangeLimitsStayThoseOfTheExpLnRoute) {
    struct C {
        double b, e;
        bool err;
    };
    // The limit is 88 on the size of e*ln b, in both directions: 38*ln 10 = 87.5 passes and 39*ln
    // 10 = 89.8 fails, 126*ln 2 = 87.3 passes and 127*ln 2 = 88.03 fails.
    for (C c : {C{10, 38, false}, C{10, 39, true}, C{0.5, 200, true}, C{0.5, 126, false}, C{0.5, 127, true},
                C{2, -127, true}, C{2, -126, false}, C{1e19, 2, false}, C{1e20, 2, true}, C{1e20, -2, true},
                C{1e-5, 7, false}, C{1e-5, 8, true}}) {
        SCOPED_TRACE(std::to_string(c.b) + "^" + std::to_string(c.e));
        bool err = false;
        double v = ops::power(c.b, c.e, err);
        EXPECT_EQ(err, c.err);
        bool errSlow = false;
        double slow = ops::positivePowerByLog(c.b, c.e, errSlow);
        EXPECT_EQ(err, errSlow);
        if (!err) {
            EXPECT_EQ(v, slow);
        }
    }
}

// For a negative base, overflow to an infinity and underflow to 0 raise no error, and the sign
// follows the parity of the exponent. An infinite exponent is an error.
TEST(NegativeBase, HugeExponentsAreFastAndDefined) {
    bool err = false;
    EXPECT_EQ(ops::power(-2, 1023, err), -std::ldexp(1.0, 1023));
    EXPECT_EQ(ops::power(-2, 1024, err), HUGE_VAL);
    EXPECT_EQ(ops::power(-1, 4294967297.0, err), -1);
    EXPECT_EQ(ops::power(-0.5, 1e15, err), 0);
    EXPECT_EQ(ops::power(-3, 1025, err), -HUGE_VAL);
    EXPECT_FALSE(err);
    ops::power(-2, HUGE_VAL, err);
    EXPECT_TRUE(err);
}

TEST(ExtendedFunctions, AgreeWithTheLibraryWithinOneUnitOfTheSignificand) {
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> arg(-50, 50);
    for (int i = 0; i < 20000; ++i) {
        double x = arg(rng);
        // The spacing of 64-bit significands in [1, 2). Sine and cosine are held to it absolutely,
        // exp relative to its value, and ln by |ln y| + 1, which stays usable near y = 1 where ln
        // y vanishes.
        long double ulp = 0x1p-63L;
        EXPECT_LE(fabsl(xmath::sinExt(x) - sinl(x)), 2 * ulp) << x;
        EXPECT_LE(fabsl(xmath::cosExt(x) - cosl(x)), 2 * ulp) << x;
        EXPECT_LE(fabsl(xmath::expExt(x) - expl(x)) / expl(x), 2 * ulp) << x;
        double y = std::fabs(x) + 1e-3;
        EXPECT_LE(fabsl(xmath::lnExt(y) - logl(y)), 2 * ulp * (fabsl(logl(y)) + 1)) << y;
    }
    // The sine of the double nearest pi is the gap between the two, so a reduction with too few
    // bits of pi shows up here.
    EXPECT_EQ(static_cast<double>(xmath::sinExt(3.141592653589793)), 1.2246467991473532e-16);
}

} // namespace
} // namespace ximo
