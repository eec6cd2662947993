// A formula's derivative in the place of the formula, as the walks read it: one point at a
// time and fetched ahead in blocks give the same numbers and flags.
#include "expr/evaluator.h"
#include "plot/formula.h"
#include "state/state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace ximo {
namespace {

TEST(DerivativeFormula, OnePointAndBlocksAgree) {
    State s;
    s.A = 2;
    Evaluator ev(s);
    const std::vector<double> xs{-1, 0, 0.5, 1, 2, 3};
    for (DerivativeOrder order : {DerivativeOrder::first, DerivativeOrder::second}) {
        // A corner at 1, no value at 3, a parameter.
        Formula f(ev, "abs(x-1)+a*x^3+1/(x-3)", FormulaForm::Parsed, order, 'X');
        ASSERT_TRUE(f.compiled());
        std::vector<double> out(xs.size());
        std::vector<std::uint8_t> failed(xs.size());
        EXPECT_FALSE(f.values(s, 'X', xs, out, failed));
        for (std::size_t i = 0; i < xs.size(); ++i) {
            SCOPED_TRACE(xs[i]);
            s.X = xs[i];
            const double v = f();
            EXPECT_EQ(ev.MATHERROR, failed[i] != 0);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(out[i]));
            EXPECT_EQ(ev.MATHERROR, xs[i] == 1 || xs[i] == 3);
        }
    }
    s.X = 2;
    Formula first(ev, "abs(x-1)+a*x^3+1/(x-3)", FormulaForm::Compiled, DerivativeOrder::first, 'X');
    EXPECT_EQ(first(), 1 + 24 - 1);
    Formula broken(ev, "x+", FormulaForm::Compiled, DerivativeOrder::first, 'X');
    broken();
    EXPECT_TRUE(ev.TOKENERROR);
    EXPECT_FALSE(ev.MATHERROR);
}

} // namespace
} // namespace ximo
