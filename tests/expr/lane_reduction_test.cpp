// The lane reductions give, in every lane they decide, exactly the quadrant (binary
// exponent) and the split of the long double that xmath::reduceQuarterTurns
// (xmath::reduceLn2) gives, built with FMA and without; they decide almost every
// lane of ordinary arguments, and never one outside their range.

// Vectors of four doubles pass between inline helpers built for AVX2 and for the baseline,
// as in batch.cpp; GCC's note that their argument passing differs is moot.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "expr/lane_reduction.h"
#include "expr/program.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ximo {
namespace {

enum class Reduction { QuarterTurns, Ln2 };

/// Four lanes through a reduction; arrays, not vectors, cross the call, whose two sides may
/// be built for different processors.
struct LaneOut {
    std::int64_t n[4];
    double rh[4], rl[4];
    std::int64_t ok[4];
};

/// Vectors of N doubles, and their integer masks and bits.
template <int N> struct Vectors;
template <> struct Vectors<2> {
    using D = double __attribute__((vector_size(16)));
    using M = std::int64_t __attribute__((vector_size(16)));
    using B = std::uint64_t __attribute__((vector_size(16)));
};
template <> struct Vectors<4> {
    using D = double __attribute__((vector_size(32)));
    using M = std::int64_t __attribute__((vector_size(32)));
    using B = std::uint64_t __attribute__((vector_size(32)));
};

template <bool Fused, int N>
[[gnu::always_inline]] inline void reduceLanes(Reduction reduction, const double* v, LaneOut& out) {
    using D = typename Vectors<N>::D;
    using M = typename Vectors<N>::M;
    using B = typename Vectors<N>::B;
    for (int i = 0; i < 4; i += N) {
        D x, rh, rl;
        std::memcpy(&x, v + i, sizeof x);
        M n, ok;
        if (reduction == Reduction::QuarterTurns)
            ok = lanereduction::reduceQuarterTurns<Fused, D, B>(x, n, rh, rl);
        else
            ok = lanereduction::reduceLn2<D, B>(x, n, rh, rl);
        std::memcpy(out.n + i, &n, sizeof n);
        std::memcpy(out.rh + i, &rh, sizeof rh);
        std::memcpy(out.rl + i, &rl, sizeof rl);
        std::memcpy(out.ok + i, &ok, sizeof ok);
    }
}

// The two builds: with FMA, four lanes to a vector, as the AVX2 kernel of batch.cpp runs
// it; without, two lanes to a vector, as a baseline processor holds them (the baseline
// kernel reduces in long double, which measured as fast there).
void reduceBaseline(Reduction reduction, const double* v, LaneOut& out) {
    reduceLanes<false, 2>(reduction, v, out);
}
[[gnu::target("avx2,fma")]] void reduceAvx2(Reduction reduction, const double* v, LaneOut& out) {
    reduceLanes<true, 4>(reduction, v, out);
}

std::string hex(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

double stepUlps(double v, int ulps) {
    for (int i = 0; i < std::abs(ulps); ++i)
        v = std::nextafter(v, ulps > 0 ? HUGE_VAL : -HUGE_VAL);
    return v;
}

class LaneReduction : public ::testing::TestWithParam<BatchKernel> {
  protected:
    void SetUp() override {
        if (GetParam() == BatchKernel::Avx2 && !avx2Available()) GTEST_SKIP() << "no AVX2 on this processor";
    }

    /// Runs every value through the reduction and the long double route; fails at the first
    /// decided lane that differs or the first lane decided outside the range. Returns how
    /// many lanes were decided.
    std::size_t check(Reduction reduction, std::vector<double> vs) {
        while (vs.size() % 4 != 0)
            vs.push_back(0);
        std::size_t decided = 0;
        LaneOut out;
        for (std::size_t i = 0; i < vs.size(); i += 4) {
            (GetParam() == BatchKernel::Avx2 ? reduceAvx2 : reduceBaseline)(reduction, vs.data() + i, out);
            for (std::size_t j = 0; j < 4; ++j) {
                const double v = vs[i + j];
                const bool inRange = reduction == Reduction::QuarterTurns
                                         ? std::fabs(v) < xmath::quarterTurnLimit
                                         : std::fabs(v) <= lanereduction::expLaneLimit;
                if (!out.ok[j]) continue;
                EXPECT_TRUE(inRange) << "decided outside the range: v = " << hex(v);
                if (!inRange) return decided;
                ++decided;
                std::int64_t k;
                const long double r = reduction == Reduction::QuarterTurns ? xmath::reduceQuarterTurns(v, k)
                                                                           : xmath::reduceLn2(v, k);
                const double rh = static_cast<double>(r);
                const double rl = static_cast<double>(r - rh);
                if (out.n[j] != k ||
                    std::bit_cast<std::uint64_t>(out.rh[j]) != std::bit_cast<std::uint64_t>(rh) ||
                    std::bit_cast<std::uint64_t>(out.rl[j]) != std::bit_cast<std::uint64_t>(rl)) {
                    ADD_FAILURE() << "v = " << hex(v) << ": k " << out.n[j] << ", rh " << hex(out.rh[j])
                                  << ", rl " << hex(out.rl[j]) << "; long double k " << k << ", rh "
                                  << hex(rh) << ", rl " << hex(rl);
                    return decided;
                }
            }
        }
        return decided;
    }
};

struct RandomRange {
    Reduction reduction;
    double low, high; // uniform in [low, high], or with logScale |v| = 2^[low, high], either sign
    bool logScale;
};

const RandomRange randomRanges[] = {
    {Reduction::QuarterTurns, -1, 1, false},
    {Reduction::QuarterTurns, -10, 10, false},
    {Reduction::QuarterTurns, -1e4, 1e4, false},
    {Reduction::QuarterTurns, -1e9, 1e9, false},
    {Reduction::QuarterTurns, -12, 29.8, true},
    {Reduction::Ln2, -1, 1, false},
    {Reduction::Ln2, -88, 88, false},
    {Reduction::Ln2, -12, 6.45, true},
};

TEST_P(LaneReduction, RandomArgumentsMatchTheLongDoubleRoute) {
    std::mt19937_64 rng(23);
    for (const RandomRange& range : randomRanges) {
        SCOPED_TRACE("range [" + std::to_string(range.low) + ", " + std::to_string(range.high) + "]" +
                     (range.logScale ? " of exponents" : ""));
        std::uniform_real_distribution<double> uniform(range.low, range.high);
        std::bernoulli_distribution negative;
        constexpr std::size_t n = 500000;
        std::vector<double> vs(n);
        for (double& v : vs) {
            v = uniform(rng);
            if (range.logScale) v = negative(rng) ? -std::exp2(v) : std::exp2(v);
        }
        // Only lanes with |r| < 2^-12, x near a half-integer or an argument at 1e9 (of
        // about 1 in 2,000 here) may go undecided.
        EXPECT_GT(check(range.reduction, vs), n - n / 500);
        if (HasFailure()) return;
    }
}

// Next to multiples of pi/4 and pi/2 (ln 2/2 and ln 2): where k rounds at a half, and
// where r is tiny; a few units in the last place and relative steps of 2^-27 to 2^-9 away,
// the first inside the k test's margin, the others outside; and where r is next to a power
// of two.
TEST_P(LaneReduction, NextToMultiplesOfTheStep) {
    struct Case {
        Reduction reduction;
        long double step;
        long long maxK;
    };
    const Case cases[] = {
        {Reduction::QuarterTurns, 1.57079632679489661923132169163975144L, 636619772},
        {Reduction::Ln2, 0.693147180559945309417232121458176568L, 126},
    };
    std::mt19937_64 rng(29);
    for (const Case& c : cases) {
        std::vector<double> vs, nearPowers;
        std::vector<long long> ks;
        for (long long k = -20; k <= 20; ++k)
            ks.push_back(k);
        std::uniform_int_distribution<long long> anyK(-c.maxK, c.maxK);
        for (int i = 0; i < 2000; ++i)
            ks.push_back(anyK(rng));
        for (long long k : ks) {
            for (long double half : {0.0L, 0.5L}) {
                const long double at = (static_cast<long double>(k) + half) * c.step;
                const double nearest = static_cast<double>(at);
                if (std::fabs(nearest) > (c.reduction == Reduction::Ln2 ? 88.0 : 1e9)) continue;
                for (int ulps : {-3, -2, -1, 0, 1, 2, 3})
                    vs.push_back(stepUlps(nearest, ulps));
                for (double relative : {0x1p-27, 0x1p-20, 0x1p-12, 0x1p-9})
                    for (double sign : {-1.0, 1.0})
                        vs.push_back(static_cast<double>(at + sign * relative * c.step));
                // r next to a power of two, where the spacing of long doubles halves.
                if (half != 0) continue;
                for (int e = -12; e <= -2; ++e)
                    for (double sign : {-1.0, 1.0})
                        for (int ulps : {-2, -1, 0, 1, 2})
                            nearPowers.push_back(
                                stepUlps(static_cast<double>(at + sign * std::ldexp(1.0L, e)), ulps));
            }
        }
        SCOPED_TRACE(c.reduction == Reduction::QuarterTurns ? "quarter turns" : "ln 2 steps");
        const std::size_t decided = check(c.reduction, vs);
        if (HasFailure()) return;
        // At least the offsets of 2^-20, 2^-12 and 2^-9 steps from a half and those of 2^-9
        // from a whole multiple are decided.
        EXPECT_GT(decided, vs.size() / 5);
        check(c.reduction, nearPowers);
        if (HasFailure()) return;
    }
}

// The last rounding's hard cases: r = a2 - y, with a2 on the long double grid q of r's
// binade and y, the long double of k·halfPi3, known only as the double p = k·halfPi3
// (within 2^-91). Where a midpoint of the q grid lies between p and y (or p is one), p
// rounds the wrong way; the reduction must leave such lanes undecided (or decide them
// right). The k and binades 2^e below were found by a search over random k; the arguments
// lie 2^e to 2^(e+1) from k·pi/2.
TEST_P(LaneReduction, NextToTheMidpointsOfTheLastRounding) {
    struct HardCase {
        long long k;
        int e;
    };
    const HardCase hard[] = {{288580806, -12}, {229804144, -11}, {227933297, -11}, {508874634, -8},
                             {239782703, -11}, {473328541, -10}, {288424725, -11}, {318670439, -10},
                             {580903306, -11}, {493907858, -8},  {491880930, -12}, {517138427, -12}};
    const long double halfPi = 1.57079632679489661923132169163975144L;
    std::vector<double> vs;
    for (const HardCase& c : hard) {
        const long double p = static_cast<double>(c.k) * static_cast<double>(xmath::detail::halfPi3);
        const long double y = static_cast<long double>(c.k) * xmath::detail::halfPi3;
        // The midpoints below p and y, counted in units of q = 2^(e-63), differ.
        ASSERT_NE(std::floor(std::ldexp(p, 63 - c.e) - 0.5L), std::floor(std::ldexp(y, 63 - c.e) - 0.5L))
            << "k = " << c.k;
        for (long double scale = 1.0625L; scale < 2; scale += 0.0625L) {
            const double v =
                static_cast<double>(static_cast<long double>(c.k) * halfPi + std::ldexp(scale, c.e));
            vs.insert(vs.end(),
                      {v, -v,
                       static_cast<double>(static_cast<long double>(c.k) * halfPi - std::ldexp(scale, c.e))});
        }
    }
    check(Reduction::QuarterTurns, vs);
}

TEST_P(LaneReduction, PowersOfTwoZerosAndTheRangeLimits) {
    std::vector<double> vs;
    for (int e = -1074; e <= 31; ++e)
        for (double sign : {-1.0, 1.0})
            for (int ulps : {-2, -1, 0, 1, 2})
                vs.push_back(stepUlps(sign * std::ldexp(1.0, e), ulps));
    for (double edge : {1e9, 88.0, 0.0, std::numeric_limits<double>::min()})
        for (double sign : {-1.0, 1.0})
            for (int ulps : {-2, -1, 0, 1, 2})
                vs.push_back(stepUlps(sign * edge, ulps));
    vs.insert(vs.end(), {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min()});
    for (Reduction reduction : {Reduction::QuarterTurns, Reduction::Ln2}) {
        const std::size_t decided = check(reduction, vs);
        if (HasFailure()) return;
        // Everything from the subnormals to 2^-2 has k = 0 and is decided.
        EXPECT_GT(decided, vs.size() / 2);
    }
}

TEST_P(LaneReduction, ZeroKeepsItsSign) {
    const double vs[4] = {0.0, -0.0, -0x1p-1074, 0x1p-3};
    for (Reduction reduction : {Reduction::QuarterTurns, Reduction::Ln2}) {
        LaneOut out;
        (GetParam() == BatchKernel::Avx2 ? reduceAvx2 : reduceBaseline)(reduction, vs, out);
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(out.ok[j]);
            EXPECT_EQ(out.n[j], 0);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(out.rh[j]), std::bit_cast<std::uint64_t>(vs[j]));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(out.rl[j]), 0u); // +0, as r - rh in long double
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, LaneReduction, ::testing::Values(BatchKernel::Baseline, BatchKernel::Avx2),
                         [](const auto& info) {
                             return info.param == BatchKernel::Avx2 ? "Avx2" : "Baseline";
                         });

} // namespace
} // namespace ximo
