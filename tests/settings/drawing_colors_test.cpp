// The colours window's rules: presets and colour-dialog rounds.
#include "settings/drawing_colors.h"

#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

TEST(DrawingColors, PresetsSetTheGraphColourAndBringTheBackgroundsBackToWhite) {
    const Color expected[] = {colors::blue, colors::green, colors::purple,
                              colors::red,  colors::lime,  colors::white};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        State s;
        s.BCOLOR = 0x00FFFF; // a yellow background chosen before
        s.PCOLOR = 0x00FFFF;
        choosePresetColor(s, n);
        EXPECT_EQ(s.DCOLOR, expected[n - 1]);
        EXPECT_EQ(s.NEWCOLOR, n != 1); // blue is the colour already in force
        EXPECT_EQ(s.BCOLOR, colors::white);
        EXPECT_EQ(s.PCOLOR, colors::white);
    }
    State s;
    s.DCOLOR = colors::red;
    choosePresetColor(s, 7);
    EXPECT_EQ(s.DCOLOR, colors::red);
}

TEST(DrawingColors, ADialogRoundStoresAConfirmedColourAndTellsWhetherItChanged) {
    struct Case {
        std::optional<std::uint32_t> answer;
        Color result;
        bool changed;
    } cases[] = {
        {0x00FFFF, 0x00FFFF, true},
        {std::nullopt, colors::fuchsia, false},    // cancelled
        {colors::fuchsia, colors::fuchsia, false}, // the colour already in force
        {0xFF00FFFF, 0x00FFFF, true},              // only the colour bytes are kept
    };
    for (const Case& c : cases) {
        State s;
        s.NEWCOLOR = true;
        testing::ScriptedPrompts prompts;
        prompts.colors.push_back(c.answer);
        EXPECT_EQ(chooseColorFor(s, s.COLORAXES, prompts), c.changed);
        EXPECT_EQ(s.NEWCOLOR, c.changed);
        EXPECT_EQ(s.COLORAXES, c.result);
        ASSERT_EQ(prompts.colorRequests.size(), 1u);
        EXPECT_EQ(prompts.colorRequests[0], colors::fuchsia); // the dialog starts at the target's colour
    }
}

} // namespace
} // namespace ximo
