// CONVERT and the root-index rule.
#include "settings/convert.h"

#include "expr/evaluator.h"
#include "state/state.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

TEST(Convert, KeepsTheOldValueOnEmptyTextOrError) {
    State s;
    Evaluator ev(s);
    // The two flags are the evaluator's state expected after the call: 1/0 is a math error, the
    // unfinished 2+ a token error.
    struct C {
        const char* text;
        double expected;
        bool token, math;
    };
    for (C c : {C{"", 7, false, false}, C{"1/0", 7, false, true}, C{"2+", 7, true, false},
                C{"p", 3.141592653589793, false, false}, C{"p/2", 1.5707963267948966, false, false},
                C{"1E-3", 0.001, false, false}, C{"sqrt(4)", 2, false, false}, C{"x+1", 11, false, false}}) {
        SCOPED_TRACE(c.text);
        s.X = 10;
        // The cases expecting 7 are those where the target must stay untouched, since no text here
        // evaluates to 7. With X at 10, "x+1" gives 11, so the text is evaluated with the current
        // X.
        double v = 7;
        CONVERT(ev, c.text, v);
        EXPECT_EQ(v, c.expected);
        EXPECT_EQ(ev.TOKENERROR, c.token);
        EXPECT_EQ(ev.MATHERROR, c.math);
    }
}

TEST(Convert, EmptyTextLeavesTheFlags) {
    State s;
    Evaluator ev(s);
    // A failed parse raises MATHERROR first. Empty text then returns without clearing it, so after
    // an empty entry the flag may still describe an earlier formula.
    ev.PARSE("1/0", 0);
    double v = 1;
    CONVERT(ev, "", v);
    EXPECT_TRUE(ev.MATHERROR);
    EXPECT_EQ(v, 1);
}

TEST(RootIndex, MovesTheIndexIntoRootn) {
    struct C {
        const char* typed;
        const char* kept;
        double rootn;
    };
    // The text from the first comma up to the closing parenthesis, or to the end if there is none,
    // is cut out and evaluated into ROOTN. A later index stays in the formula, and an index that
    // cannot be evaluated, such as a, is still removed and leaves ROOTN at 1.
    for (C c :
         {C{"nroot(x,3)+1", "nroot(x)+1", 3}, C{"nroot(x, 3)", "nroot(x)", 3}, C{"nroot(x,3", "nroot(x", 3},
          C{"nroot(x,2.5)*2", "nroot(x)*2", 2.5}, C{"sin(x)", "sin(x)", 1}, C{"nroot(x,a)", "nroot(x)", 1},
          C{"nroot(x,3)+nroot(x,2)", "nroot(x)+nroot(x,2)", 3}}) {
        SCOPED_TRACE(c.typed);
        State s;
        Evaluator ev(s);
        testing::ScriptedPrompts prompts;
        std::string f = c.typed;
        EXPECT_TRUE(applyRootIndex(f, s, ev, prompts));
        EXPECT_EQ(f, c.kept);
        EXPECT_EQ(s.ROOTN, c.rootn);
        EXPECT_TRUE(prompts.messages.empty());
    }
}

TEST(RootIndex, RejectsARootBelowOne) {
    // The index is evaluated before it is judged, so 1-2 is refused as -1. On refusal the formula
    // keeps its comma and index.
    for (const char* typed : {"nroot(x,-2)", "nroot(x,0)", "nroot(x, 1-2)"}) {
        SCOPED_TRACE(typed);
        State s;
        Evaluator ev(s);
        testing::ScriptedPrompts prompts;
        std::string f = typed;
        EXPECT_FALSE(applyRootIndex(f, s, ev, prompts));
        EXPECT_EQ(f, typed);
        EXPECT_TRUE(ev.MATHERROR);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], "Sorry, root must be a positive integer");
    }
}

TEST(RootIndex, TheIndexServesNroot) {
    State s;
    Evaluator ev(s);
    testing::ScriptedPrompts prompts;
    std::string f = "nroot(x,3)+1";
    ASSERT_TRUE(applyRootIndex(f, s, ev, prompts));
    // The formula is now nroot(x)+1 and takes the 3 from the state: the cube root of -8 is -2, and
    // adding 1 gives -1.
    s.X = -8;
    EXPECT_NEAR(ev.PARSE(f, s.X), -1, 1e-15);
    std::string twice = "nroot(x,3)+nroot(x,2)";
    ASSERT_TRUE(applyRootIndex(twice, s, ev, prompts));
    ev.PARSE(twice, s.X);
    EXPECT_TRUE(ev.TOKENERROR); // the second comma stays and does not parse
}

} // namespace
} // namespace ximo
