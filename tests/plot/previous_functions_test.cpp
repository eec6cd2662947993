// Recalling one of the last five formulas.
#include "plot/previous_functions.h"

#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

using testing::ScriptedPrompts;

// Fills five slots with index 0 the newest, and makes that slot the current formula. The plain and
// parametric histories are both filled whatever the mode, so a recall that read the wrong one
// would show a different text.
State withHistory(char mode) {
    State s;
    s.CHOICE = mode;
    const char* formulas[] = {"x", "x^2", "sin(x)", "cos(x)", "0"};
    const Color colours[] = {colors::blue, colors::red, colors::green, colors::purple, colors::blue};
    for (int k = 0; k < 5; ++k) {
        s.FSTR[k] = {formulas[k], colours[k]};
        s.XSTR[k] = {std::string("cos(t)*") + formulas[k], colours[k]};
        s.YSTR[k] = {std::string("sin(t)*") + formulas[k], colours[k]};
    }
    s.SFUNC = "x";
    s.XFUNC = s.XSTR[0].Formula;
    s.YFUNC = s.YSTR[0].Formula;
    return s;
}

// Slots count from 1 in the dialog and from 0 in the arrays, so slot 3 is index 2, "sin(x)".
TEST(PreviousFunctions, PickingEntryThreeMakesItCurrentAndRecordsItAgain) {
    State s = withHistory('1');
    // Set beforehand so that the recall can be seen to clear it.
    s.NEWFUNC = true;
    ScriptedPrompts p;
    p.funcChoices.push_back({DialogResult::Ok, 3});
    const auto caption = DISPLAYFUNCS(s, p);
    ASSERT_EQ(p.funcChoiceEntries.size(), 1u);
    const FuncChoice& shown = p.funcChoiceEntries[0];
    EXPECT_EQ(shown.slot, 1);
    EXPECT_EQ(shown.labels[2][0].text, "sin(x)");
    EXPECT_EQ(shown.labels[2][0].color, colors::green);
    // The second label belongs to the parametric y formula and stays empty in this mode.
    EXPECT_EQ(shown.labels[2][1].text, "");
    EXPECT_EQ(caption, "Y= sin(x)");
    EXPECT_EQ(s.SFUNC, "sin(x)");
    EXPECT_EQ(s.DCOLOR, colors::green);
    EXPECT_EQ(s.FBTN, 3);
    EXPECT_FALSE(s.NEWFUNC);
    // The pick goes to the front and the rest move down one, so the oldest entry "0" drops out.
    // The picked formula is not taken from its old place: it now stands at both 0 and 3, with its
    // colour.
    const char* after[] = {"sin(x)", "x", "x^2", "sin(x)", "cos(x)"};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(s.FSTR[k].Formula, after[k]) << k;
    EXPECT_EQ(s.FSTR[0].Color, colors::green);
    EXPECT_EQ(s.FSTR[3].Color, colors::green);
}

// Cancel wins over whatever slot was chosen, and slot 1 is already the current formula, so even Ok
// yields no caption and leaves NEWFUNC set.
TEST(PreviousFunctions, CancelOrSlotOneChangeNothing) {
    for (auto [result, slot] : {std::pair{DialogResult::Cancel, 4}, std::pair{DialogResult::Ok, 1}}) {
        SCOPED_TRACE(slot);
        State s = withHistory('2');
        s.NEWFUNC = true;
        const FuncArray before = s.FSTR;
        ScriptedPrompts p;
        p.funcChoices.push_back({result, slot});
        EXPECT_FALSE(DISPLAYFUNCS(s, p).has_value());
        EXPECT_EQ(s.SFUNC, "x");
        EXPECT_EQ(s.DCOLOR, colors::blue);
        EXPECT_TRUE(s.NEWFUNC);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(s.FSTR[k].Formula, before[k].Formula);
    }
}

// One slot recalls x, y and their colour as a unit; the labels use lower case "x=" and "y=", the
// caption upper case.
TEST(PreviousFunctions, ParametricPairsShownAndRecalledTogether) {
    State s = withHistory('3');
    ScriptedPrompts p;
    p.funcChoices.push_back({DialogResult::Ok, 2});
    const auto caption = DISPLAYFUNCS(s, p);
    const FuncChoice& shown = p.funcChoiceEntries.at(0);
    EXPECT_EQ(shown.labels[1][0].text, "x=cos(t)*x^2");
    EXPECT_EQ(shown.labels[1][1].text, "y=sin(t)*x^2");
    EXPECT_EQ(shown.labels[1][1].color, colors::red);
    EXPECT_EQ(caption, "X= cos(t)*x^2 ;    Y= sin(t)*x^2");
    EXPECT_EQ(s.DCOLOR, colors::red);
    EXPECT_EQ(s.XSTR[0].Formula, "cos(t)*x^2");
    EXPECT_EQ(s.YSTR[0].Formula, "sin(t)*x^2");
    // The old copy at index 1 has moved to 2, behind the new one at the front.
    EXPECT_EQ(s.YSTR[2].Formula, "sin(t)*x^2");
}

} // namespace
} // namespace ximo
