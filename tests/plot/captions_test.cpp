// Formula captions, the formula histories and the axis labels.
#include "plot/captions.h"
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

using namespace ximo;

TEST(Captions, FunctionCaptionByMode) {
    State s;
    s.SFUNC = "sin(x)";
    s.XFUNC = "cos(t)";
    s.YFUNC = "sin(t)";
    // Modes 1, 4 and 5 share the Y= form of SFUNC, 2 shows the same formula as R=, 3 joins XFUNC
    // and YFUNC, and 6 has no caption.
    const std::pair<char, const char*> cases[] = {
        {'1', "Y= sin(x)"}, {'2', "R= sin(x)"}, {'3', "X= cos(t) ;    Y= sin(t)"},
        {'4', "Y= sin(x)"}, {'5', "Y= sin(x)"}, {'6', ""},
    };
    for (auto [mode, caption] : cases) {
        SCOPED_TRACE(mode);
        s.CHOICE = mode;
        EXPECT_EQ(functionCaption(s), caption);
    }
    // Takes the mode itself and needs no State; the eight leading spaces belong to the expected
    // text.
    EXPECT_EQ(graphWindowCaption('1'), "        MXimo  Rectangular Coordinates");
    EXPECT_EQ(graphWindowCaption('5'), "        Ximo  Approximating Integrals");
    EXPECT_EQ(graphWindowCaption('6'), "");
}

TEST(Captions, UpdateDisplayPushesAndDropsTheOldest) {
    State s;
    s.CHOICE = '1';
    for (int i = 1; i <= 6; ++i) {
        s.SFUNC = "x^" + std::to_string(i);
        s.DCOLOR = Color(i);
        // Raised again on every pass, so the check after the call proves that UPDATEDISPLAY lowers
        // it.
        s.NEWFUNC = true;
        UPDATEDISPLAY(s);
        EXPECT_FALSE(s.NEWFUNC);
    }
    // Six pushes meet five entries: index 0 holds x^6, index 4 holds x^2, and x^1 has dropped off
    // the end.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(s.FSTR[k].Formula, "x^" + std::to_string(6 - k));
        EXPECT_EQ(s.FSTR[k].Color, Color(6 - k));
    }
    EXPECT_EQ(s.XSTR[0].Formula, "0"); // the parametric histories stay
}

TEST(Captions, ParametricModeKeepsPairs) {
    State s;
    s.CHOICE = '3';
    s.XFUNC = "cos(t)";
    s.YFUNC = "sin(2*t)";
    s.DCOLOR = colors::red;
    UPDATEDISPLAY(s);
    EXPECT_EQ(s.FSTR[0].Formula, "0");
    // The first index is the history entry, the second picks the x or y half of the pair.
    const auto labels = historyLabels(s);
    EXPECT_EQ(labels[0][0].text, "x=cos(t)");
    EXPECT_EQ(labels[0][1].text, "y=sin(2*t)");
    EXPECT_EQ(labels[0][0].color, colors::red);
    // An entry not yet filled still holds the formula 0 and gets its prefix like the others.
    EXPECT_EQ(labels[1][0].text, "x=0");
}

// After a Draw: a new colour alone recolours the current entry, a new formula is pushed
// only when it parsed.
TEST(Captions, RecordDrawnFormulaRecoloursOrPushes) {
    struct Case {
        char mode;
        bool newColor, newFunc, funcError;
        const char* first;
        Color firstColor, yColor;
    } cases[] = {
        {'1', true, false, false, "old", colors::red, colors::blue},
        {'3', true, false, false, "old", colors::red, colors::red},
        {'1', true, true, false, "new", colors::red, colors::blue},
        {'1', false, true, true, "old", colors::blue, colors::blue},
        {'1', false, false, false, "old", colors::blue, colors::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.mode) + (c.newColor ? " colour" : "") + (c.newFunc ? " formula" : "") +
                     (c.funcError ? " error" : ""));
        State s;
        s.CHOICE = c.mode;
        // All three histories start alike, so any difference afterwards shows which of them the
        // call touched.
        s.FSTR[0] = {"old", colors::blue};
        s.XSTR[0] = {"old", colors::blue};
        s.YSTR[0] = {"old", colors::blue};
        // Differs from the stored formula, so finding "old" in front means nothing was pushed.
        s.SFUNC = "new";
        s.DCOLOR = colors::red;
        s.NEWCOLOR = c.newColor;
        s.NEWFUNC = c.newFunc;
        s.FUNCERROR = c.funcError;
        recordDrawnFormula(s);
        EXPECT_EQ(s.FSTR[0].Formula, c.first);
        EXPECT_EQ(s.FSTR[0].Color, c.firstColor);
        // In mode 3 a colour change reaches the y history as well as FSTR; in mode 1 this entry
        // stays blue even when a new formula is pushed.
        EXPECT_EQ(s.YSTR[0].Color, c.yColor);
    }
}

TEST(Captions, RecallingEntryThreeMakesItCurrentAndKeepsTheCopy) {
    State s;
    s.CHOICE = '1';
    const char* drawn[] = {"x", "x^2", "x^3", "x^4"};
    Color c = 1;
    for (const char* f : drawn) {
        s.SFUNC = f;
        // Colours 1 to 4 follow the formulas, so x^2 carries 2 and the recall can be checked for
        // both.
        s.DCOLOR = c++;
        UPDATEDISPLAY(s);
    }
    // History now: x^4, x^3, x^2, x, 0.
    s.FBTN = 3;
    ASSERT_TRUE(recallHistory(s));
    EXPECT_EQ(s.SFUNC, "x^2");
    EXPECT_EQ(s.DCOLOR, Color(2));
    EXPECT_EQ(functionCaption(s), "Y= x^2");
    EXPECT_EQ(s.FSTR[0].Formula, "x^2");
    EXPECT_EQ(s.FSTR[3].Formula, "x^2");
    EXPECT_EQ(s.FSTR[4].Formula, "x");

    // Entry 1 is already the current formula, so the call returns false and pushes nothing.
    s.FBTN = 1;
    EXPECT_FALSE(recallHistory(s));
    EXPECT_EQ(s.FSTR[0].Formula, "x^2");
}

TEST(Captions, LabelTheAxesStoresOnlyOnOk) {
    State s;
    s.HORSTR = "old h";
    s.VERTSTR = "old v";
    ximo::testing::ScriptedPrompts prompts;
    // The answers are used in the order queued. The cancelled one carries text too, so that
    // keeping the old labels shows the text was discarded.
    prompts.twoLines.push_back({DialogResult::Cancel, {"x", "y"}});
    prompts.twoLines.push_back({DialogResult::Ok, {"time", "height"}});
    EXPECT_FALSE(LABELTHEAXES(s, prompts));
    EXPECT_EQ(s.HORSTR, "old h");
    EXPECT_TRUE(LABELTHEAXES(s, prompts));
    EXPECT_EQ(s.HORSTR, "time");
    EXPECT_EQ(s.VERTSTR, "height");
    // A cancelled prompt is counted as well. The size is asserted first because the next line
    // reads entry 0.
    ASSERT_EQ(prompts.twoLineEntries.size(), 2u);
    const TwoLineEntry& asked = prompts.twoLineEntries[0];
    EXPECT_EQ(asked.caption, "Axes Labels");
    EXPECT_EQ(asked.prompt, "Place labels on the Axes");
    EXPECT_EQ(asked.prefix1, "Horizontal");
    EXPECT_EQ(asked.prefix2, " Vertical ");
    // The dialog opens with the labels stored at that moment, here those from before the first
    // call.
    EXPECT_EQ(asked.text1, "old h");
    EXPECT_EQ(asked.text2, "old v");
}
