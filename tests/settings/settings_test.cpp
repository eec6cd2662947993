// The settings dialogs: what they show, how they read the fields back, how they repair ranges.
#include "settings/settings.h"

#include "expr/evaluator.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ximo {
namespace {

using testing::ScriptedPrompts;
// Each dialog test sets up a State, queues one scripted answer in ScriptedPrompts and calls the
// dialog function. It then checks two things: the texts the dialog opened with, as the prompts
// recorded them, and the State left behind. The answer has to be queued before the call. Cases
// that share a shape sit in local tables, with a fresh State for each row so that no result leaks
// into the next. This constant is compared exactly with what a typed "p" evaluates to.
constexpr double pi = 3.141592653589793;

TEST(ParameterLabel, Formats) {
    struct C {
        int i;
        double v;
        const char* text;
    };
    // The rows pin where the notation switches: 0.001 and 1e7 are still written in fixed form,
    // while 0.0005 and 12345678 go to an exponent. Zero stays fixed despite being below 0.001.
    // Fixed values are padded to eight characters, and 1e7 gives up decimals to fit its digits.
    // Index 5 has a space before the equals sign.
    for (C c : {C{0, pi, "a=   3.142"}, C{0, 0.0005, "a=5.000E-04"}, C{0, 12345678, "a=1.235E+07"},
                C{0, -0.0005, "a=-5.000E-04"}, C{1, -5, "b=  -5.000"}, C{2, 0, "c=   0.000"},
                C{3, 0.001, "d=   0.001"}, C{4, 1e7, "e=10000000.0"}, C{5, 2.5, "f =   2.500"},
                C{5, -1e8, "f =-1.000E+08"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parameterLabel(c.i, c.v), c.text);
    }
}

TEST(ChangeParameters, ReadsFieldsAndLabelsOnlyTheChangedOnes) {
    State s;
    s.PAR = {1, 0, 0, 0, 0, 0};
    Evaluator ev(s);
    ScriptedPrompts p;
    // One field for each outcome: "p" and "0.0005" are new values, " 0.00000" is read back
    // unchanged, and "2+", "1/0" and the empty text give no usable number, so the old 0 stays.
    p.params.push_back({DialogResult::Ok, {"p", "2+", " 0.00000", "1/0", "", "0.0005"}});
    const ParameterLabels labels = CHANGEPARAMETERS(s, ev, p);
    // ASSERT rather than EXPECT, because the next lines index entry 0 and the test must stop if no
    // dialog was opened.
    ASSERT_EQ(p.paramEntries.size(), 1u);
    EXPECT_EQ(p.paramEntries[0].texts[0], " 1.00000");
    EXPECT_EQ(p.paramEntries[0].texts[1], " 0.00000");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(s.PAR, (std::array<double, 6>{pi, 0, 0, 0, 0, 0.0005}));
    EXPECT_EQ(labels[0], "a=   3.142");
    // An unreadable field and a field read back with its old value look the same to the caller:
    // neither gets a label.
    for (int i : {1, 2, 3, 4})
        EXPECT_FALSE(labels[i].has_value()) << i;
    EXPECT_EQ(labels[5], "f =5.000E-04");
    // The edited array is also copied to the single variables, here the first and last of the six.
    EXPECT_EQ(s.A, pi);
    EXPECT_EQ(s.F, 0.0005);
}

TEST(ChangeParameters, CancelStillCopiesTheEditedValues) {
    State s;
    s.A = 2.5; // from an earlier mode; PAR was zeroed by the mode change
    s.PAR[1] = 4;
    Evaluator ev(s);
    ScriptedPrompts p;
    p.params.push_back({DialogResult::Cancel, {}});
    const ParameterLabels labels = CHANGEPARAMETERS(s, ev, p);
    // A drops from 2.5 to the 0 held in PAR[0], so the copy runs even though nothing was accepted.
    EXPECT_EQ(s.A, 0);
    EXPECT_EQ(s.B, 4);
    for (const auto& l : labels)
        EXPECT_FALSE(l.has_value());
}

TEST(ChangeDomain, ReadsThePairOfTheModeAndRepairs) {
    struct C {
        const char* name;
        char mode;
        DialogResult result;
        const char* start;
        const char* end;
        double dminx, dmaxx, mint, maxt;
    };
    // Modes '1', '4' and '5' edit the x pair, '2' and '3' the t pair. A reversed range collapses
    // onto its start: 2 to 1 becomes 2 to 2. Only x is clipped to the window, so -10 to 10 becomes
    // -5 to 5 while t keeps -20 to 20.
    const C cases[] = {
        {"reversed x domain shrinks", '1', DialogResult::Ok, "2", "1", 2, 2, 0, 6.3},
        {"clipped to the window", '1', DialogResult::Ok, "-10", "10", -5, 5, 0, 6.3},
        {"p accepted", '5', DialogResult::Ok, "0", "p", 0, pi, 0, 6.3},
        {"unreadable keeps", '4', DialogResult::Ok, "abc", "", -5, 5, 0, 6.3},
        {"reversed t range", '2', DialogResult::Ok, "3", "1", -5, 5, 3, 3},
        {"t range not clipped", '3', DialogResult::Ok, "-20", "20", -5, 5, -20, 20},
        {"cancel still repairs", '1', DialogResult::Cancel, "", "", 1, 1, 0, 6.3},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        s.CHOICE = c.mode;
        // Cancel reads no text, so the reversed range 1 to 0.5 must already be in the State for
        // the repair to have something to do.
        if (c.result == DialogResult::Cancel) {
            s.DMINX = 1;
            s.DMAXX = 0.5;
        }
        Evaluator ev(s);
        ScriptedPrompts p;
        p.twoLines.push_back({c.result, {c.start, c.end}});
        CHANGEDOMAIN(s, ev, p);
        ASSERT_EQ(p.twoLineEntries.size(), 1u);
        const TwoLineEntry& e = p.twoLineEntries[0];
        EXPECT_EQ(e.caption, "Domain");
        EXPECT_EQ(e.prompt, "");
        const bool ofT = c.mode == '2' || c.mode == '3';
        EXPECT_EQ(e.prefix1, ofT ? "Start t at" : "Start x at");
        EXPECT_EQ(e.prefix2, ofT ? " End t at " : " End x at ");
        // The cancelled row starts from its own limits instead of the defaults, so these opening
        // texts would not match there.
        if (c.result == DialogResult::Ok) {
            EXPECT_EQ(e.text1, ofT ? " 0.00000" : "-5.00000");
            EXPECT_EQ(e.text2, ofT ? " 6.30000" : " 5.00000");
        }
        // Both pairs are checked in every row, which also shows that the pair the mode doesn't
        // edit is left alone.
        EXPECT_EQ(s.DMINX, c.dminx);
        EXPECT_EQ(s.DMAXX, c.dmaxx);
        EXPECT_EQ(s.MINT, c.mint);
        EXPECT_EQ(s.MAXT, c.maxt);
    }
}

TEST(ChangeStep, ZeroAndNegativeRepaired) {
    struct C {
        DialogResult result;
        const char* typed;
        double before, after;
    };
    // Zero is replaced by 0.125 and a negative step loses its sign, also after Cancel, where -0.2
    // becomes 0.2 and the typed "1" is ignored. Unreadable or empty text keeps 0.1.
    for (C c : {C{DialogResult::Ok, "0", 0.1, 0.125}, C{DialogResult::Ok, "-0.05", 0.1, 0.05},
                C{DialogResult::Ok, "abc", 0.1, 0.1}, C{DialogResult::Ok, "", 0.1, 0.1},
                C{DialogResult::Ok, "p/100", 0.1, pi / 100}, C{DialogResult::Cancel, "1", -0.2, 0.2}}) {
        SCOPED_TRACE(c.typed);
        State s;
        s.STEP = c.before;
        Evaluator ev(s);
        ScriptedPrompts p;
        p.lines.push_back({c.result, c.typed});
        CHANGESTEP(s, ev, p);
        ASSERT_EQ(p.lineEntries.size(), 1u);
        EXPECT_EQ(p.lineEntries[0].caption, "Stepsize");
        EXPECT_EQ(p.lineEntries[0].prompt, "For a smoother graph, reduce stepsize");
        EXPECT_EQ(p.lineEntries[0].prefix, "");
        EXPECT_EQ(s.STEP, c.after);
    }
    // A State with its default step shows the opening text: four decimals and no leading space,
    // unlike the limits of the other dialogs.
    State s;
    Evaluator ev(s);
    ScriptedPrompts p;
    p.lines.push_back({DialogResult::Cancel, ""});
    CHANGESTEP(s, ev, p);
    EXPECT_EQ(p.lineEntries[0].text, "0.1000");
}

TEST(ChangeAxes, ChangedOnlyWhenALimitChanged) {
    // The dialog opens on the window -5..5 by -5..5, with the domain -2..2 and the step 0.3.
    struct Asked {
        char mode;
        bool sequence;
        DialogResult result;
        std::array<std::string, 4> typed;
    };
    struct After {
        bool changed;
        std::array<double, 4> window; // MINX, MAXX, MINY, MAXY
        std::array<double, 2> domain; // DMINX, DMAXX
        double step;
    };
    struct C {
        const char* name;
        Asked in;
        After out;
    };
    // Typing these texts back gives the same four numbers, which counts as no change.
    const std::array<std::string, 4> shown{"-5.00000", " 5.00000", "-5.00000", " 5.00000"};
    // After a change the step is a hundredth of the x range, at most 0.125: a width of 2 gives
    // 0.02, a width of 20 would give 0.2 and is capped. A sequence plot takes 1 instead. A maximum
    // not above its minimum becomes the minimum plus 1, so 3 to 1 turns into 3 to 4. The domain
    // takes over the x window even when nothing changed or the dialog was cancelled, except in
    // mode '5'.
    const C cases[] = {
        {"unchanged keeps step, domain follows",
         {'1', false, DialogResult::Ok, shown},
         {false, {-5, 5, -5, 5}, {-5, 5}, 0.3}},
        {"unchanged in mode 5 keeps the domain",
         {'5', false, DialogResult::Ok, shown},
         {false, {-5, 5, -5, 5}, {-2, 2}, 0.3}},
        {"wider range caps the step",
         {'1', false, DialogResult::Ok, {"-10", "10", "-5", "5"}},
         {true, {-10, 10, -5, 5}, {-10, 10}, 0.125}},
        {"narrow range",
         {'1', false, DialogResult::Ok, {"-1", "1", "-5", "5"}},
         {true, {-1, 1, -5, 5}, {-1, 1}, 0.02}},
        {"min equals max",
         {'2', false, DialogResult::Ok, {"5", "5", "-5", "5"}},
         {true, {5, 6, -5, 5}, {5, 6}, 0.01}},
        {"y only",
         {'1', false, DialogResult::Ok, {"-5", "5", "3", "1"}},
         {true, {-5, 5, 3, 4}, {-5, 5}, 0.1}},
        {"sequence plot steps by 1",
         {'1', true, DialogResult::Ok, {"-10", "10", "-5", "5"}},
         {true, {-10, 10, -5, 5}, {-10, 10}, 1}},
        {"cancel",
         {'1', false, DialogResult::Cancel, {"-10", "10", "-5", "5"}},
         {false, {-5, 5, -5, 5}, {-5, 5}, 0.3}},
        {"unreadable keeps",
         {'1', false, DialogResult::Ok, {"abc", "", "1/0", "5"}},
         {false, {-5, 5, -5, 5}, {-5, 5}, 0.3}},
    };
    for (const C& c : cases) {
        SCOPED_TRACE(c.name);
        State s;
        s.CHOICE = c.in.mode;
        s.DMINX = -2;
        s.DMAXX = 2;
        s.STEP = 0.3;
        // Starting from true shows that an unchanged window actively clears the flag, not merely
        // leaves it unset.
        s.AXESCHANGED = true; // from an earlier run
        s.roundTicks = true;  // the window of a zoom
        Evaluator ev(s);
        ScriptedPrompts p;
        p.axes.push_back({c.in.result, c.in.typed});
        CHANGEAXES(s, ev, p, c.in.sequence);
        ASSERT_EQ(p.axesEntries.size(), 1u);
        EXPECT_EQ(p.axesEntries[0].texts, shown);
        EXPECT_EQ(s.AXESCHANGED, c.out.changed);
        EXPECT_EQ((std::array<double, 4>{s.MINX, s.MAXX, s.MINY, s.MAXY}), c.out.window);
        EXPECT_EQ((std::array<double, 2>{s.DMINX, s.DMAXX}), c.out.domain);
        // The step comes from a calculation, so a few units of rounding are allowed; the limits
        // above are compared exactly.
        EXPECT_DOUBLE_EQ(s.STEP, c.out.step);
        EXPECT_EQ(s.roundTicks, !c.out.changed); // a typed window has its ticks at its tenths
    }
}

TEST(ChangeTitle, CutTo50Characters) {
    struct C {
        DialogResult result;
        std::string typed;
        std::string title;
    };
    const std::string sixty(60, 'x');
    std::string accents; // 60 two-byte characters: the cut falls between characters
    for (int i = 0; i < 60; ++i)
        accents += "\xC3\xA9";
    // The limit counts characters, not bytes: 50 accented letters take 100 bytes. An accepted
    // empty text clears the title, while Cancel keeps "old".
    for (const C& c :
         {C{DialogResult::Ok, "Parabola", "Parabola"}, C{DialogResult::Ok, sixty, sixty.substr(0, 50)},
          C{DialogResult::Ok, accents, accents.substr(0, 100)}, C{DialogResult::Ok, "", ""},
          C{DialogResult::Cancel, "new", "old"}}) {
        SCOPED_TRACE(c.typed);
        State s;
        s.TITLE = "old";
        ScriptedPrompts p;
        p.lines.push_back({c.result, c.typed});
        CHANGETITLE(s, p);
        EXPECT_EQ(p.lineEntries[0].caption, "Graph Title");
        EXPECT_EQ(p.lineEntries[0].prompt, "Enter a Title");
        EXPECT_EQ(p.lineEntries[0].text, "old");
        EXPECT_EQ(s.TITLE, c.title);
    }
}

} // namespace
} // namespace ximo
