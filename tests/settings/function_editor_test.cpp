// The function editor: its prompts per mode, empty entries, the root index, NEWFUNC.
#include "settings/function_editor.h"

#include "expr/evaluator.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::ScriptedPrompts;

// The mode selects the prefix, and in a normal edit the prompt too. In the error variant the
// prompt is the same for modes 1 and 2, but the prefix still follows the mode.
TEST(FunctionEditor, PromptsByModeAndRole) {
    struct C {
        char mode;
        bool fix;
        const char* prompt;
        const char* prefix;
    };
    for (C c :
         {C{'1', false, "Edit your function of x", "Y="},
          C{'2', false, "Edit your function of t (t for theta)", "R="},
          C{'4', false, "Edit your function of x", "Y="}, C{'5', false, "Edit your function of x", "Y="},
          C{'1', true, "ERROR...Check your Function", "Y="},
          C{'2', true, "ERROR...Check your Function", "R="}}) {
        SCOPED_TRACE(std::string(1, c.mode) + (c.fix ? " fix" : ""));
        State s;
        s.CHOICE = c.mode;
        s.SFUNC = "sin(x)";
        Evaluator ev(s);
        ScriptedPrompts p;
        // Cancel is enough here, because the test looks at what the dialog was given, not at what
        // comes back.
        p.lines.push_back({DialogResult::Cancel, ""});
        (c.fix ? FIXTHEFUNCTION : CHANGEFUNC)(s, ev, p);
        ASSERT_EQ(p.lineEntries.size(), 1u);
        EXPECT_EQ(p.lineEntries[0].caption, "Function Editor");
        EXPECT_EQ(p.lineEntries[0].prompt, c.prompt);
        EXPECT_EQ(p.lineEntries[0].prefix, c.prefix);
        EXPECT_EQ(p.lineEntries[0].text, "sin(x)");
        // These modes use the one-line dialog; the two-line one belongs to mode 3, tested below.
        EXPECT_TRUE(p.twoLineEntries.empty());
    }
}

TEST(FunctionEditor, SingleFormulaOutcomes) {
    // The fields after typed are the state expected once CHANGEFUNC returns, starting from sin(x)
    // with NEWFUNC already true.
    struct C {
        const char* name;
        DialogResult result;
        const char* typed;
        const char* sfunc;
        double rootn;
        bool newfunc;
        bool rejected; // the root-index message was shown
    };
    // A root below 1 is refused, yet the typed text stays in SFUNC and the value in ROOTN:
    // "nroot(x,-2)" leaves -2 there. What marks the refusal is the message, MATHERROR and NEWFUNC
    // being false. In accepted entries the index leaves the text, as in "nroot(x, 3)", which
    // becomes "nroot(x)" with ROOTN 3.
    const C cases[] = {
        {"cancel keeps everything", DialogResult::Cancel, "x^2", "sin(x)", 1, false, false},
        {"unchanged is not new", DialogResult::Ok, "sin(x)", "sin(x)", 1, false, false},
        {"changed is new", DialogResult::Ok, "x^2", "x^2", 1, true, false},
        {"empty becomes 0", DialogResult::Ok, "", "0", 1, true, false},
        {"root index moves out", DialogResult::Ok, "nroot(x, 3)", "nroot(x)", 3, true, false},
        {"no closing parenthesis", DialogResult::Ok, "nroot(x,3", "nroot(x", 3, true, false},
        {"negative root is refused", DialogResult::Ok, "nroot(x,-2)", "nroot(x,-2)", -2, false, true},
        {"zero root is refused", DialogResult::Ok, "nroot(x,0)", "nroot(x,0)", 0, false, true},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        s.SFUNC = "sin(x)";
        s.NEWFUNC = true; // from an earlier edit: every run starts afresh
        Evaluator ev(s);
        ScriptedPrompts p;
        p.lines.push_back({c.result, c.typed});
        CHANGEFUNC(s, ev, p);
        EXPECT_EQ(s.SFUNC, c.sfunc);
        EXPECT_EQ(s.ROOTN, c.rootn);
        // NEWFUNC is true when an accepted entry differs from the old formula. Confirming sin(x)
        // again gives false, as does Cancel with x^2 typed, so the true set beforehand must have
        // been cleared.
        EXPECT_EQ(s.NEWFUNC, c.newfunc);
        if (c.rejected) {
            EXPECT_EQ(p.messages, std::vector<std::string>{"Sorry, root must be a positive integer"});
            EXPECT_TRUE(ev.MATHERROR);
        } else {
            EXPECT_TRUE(p.messages.empty());
        }
        EXPECT_EQ(p.unexpected, 0);
    }
}

// The pair is edited in one dialog with one answer, so Cancel keeps both formulas and a change to
// either one is enough to set NEWFUNC.
TEST(FunctionEditor, ParametricPairKeepsCommas) {
    struct C {
        const char* name;
        bool fix;
        DialogResult result;
        const char* x;
        const char* y;
        const char* xfunc;
        const char* yfunc;
        bool newfunc;
    };
    // An empty x is stored as "0", as in the single editor. In the last row "nroot(t,3)" keeps its
    // comma and index, where the single editor would have moved the 3 into ROOTN.
    const C cases[] = {
        {"cancel", false, DialogResult::Cancel, "t", "t", "cos(t)", "sin(t)", false},
        {"unchanged", false, DialogResult::Ok, "cos(t)", "sin(t)", "cos(t)", "sin(t)", false},
        {"y changed, x empty", false, DialogResult::Ok, "", "sin(2*t)", "0", "sin(2*t)", true},
        {"no root-index rule", true, DialogResult::Ok, "nroot(t,3)", "t", "nroot(t,3)", "t", true},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        // Mode 3 leads both CHANGEFUNC and FIXTHEFUNCTION to the two-line dialog.
        s.CHOICE = '3';
        s.XFUNC = "cos(t)";
        s.YFUNC = "sin(t)";
        Evaluator ev(s);
        ScriptedPrompts p;
        p.twoLines.push_back({c.result, {c.x, c.y}});
        (c.fix ? FIXTHEFUNCTION : CHANGEFUNC)(s, ev, p);
        // This must be an ASSERT, because the next line takes a reference to the first entry,
        // which would not exist if no dialog had been shown.
        ASSERT_EQ(p.twoLineEntries.size(), 1u);
        const TwoLineEntry& e = p.twoLineEntries[0];
        EXPECT_EQ(e.caption, "Function Editor");
        EXPECT_EQ(e.prompt, c.fix ? "ERROR...Check your Functions" : "Edit your functions of t");
        EXPECT_EQ(e.prefix1, "   X=");
        EXPECT_EQ(e.prefix2, "   Y=");
        EXPECT_EQ(e.text1, "cos(t)");
        EXPECT_EQ(e.text2, "sin(t)");
        EXPECT_EQ(s.XFUNC, c.xfunc);
        EXPECT_EQ(s.YFUNC, c.yfunc);
        EXPECT_EQ(s.NEWFUNC, c.newfunc);
        // ROOTN is still 1 even after the row with an index of 3, which shows that the root-index
        // rule was not applied to the pair.
        EXPECT_EQ(s.ROOTN, 1.0);
        EXPECT_TRUE(p.lineEntries.empty());
    }
}

} // namespace
} // namespace ximo
