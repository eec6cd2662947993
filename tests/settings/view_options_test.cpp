// The projector preset and the view's choices read back from settings.
#include "settings/view_options.h"

#include <gtest/gtest.h>

namespace ximo {
namespace {

TEST(ViewOptions, TheProjectorSetsLinesAndTextAndKeepsTheRest) {
    ViewOptions v;
    v.majorGrid = true;
    v.readoutDigits = 8;
    v.dark = true;
    EXPECT_FALSE(isProjectorView(v));
    const ViewOptions p = projectorView(v);
    EXPECT_TRUE(isProjectorView(p));
    EXPECT_GT(p.lineWidth, 1);
    EXPECT_GT(p.tickFontSize, 0);
    EXPECT_GT(p.captionFontSize, 0);
    EXPECT_TRUE(p.majorGrid);
    EXPECT_EQ(p.readoutDigits, 8);
    EXPECT_TRUE(p.dark);
    EXPECT_EQ(standardSizes(p), v);
    // Thick lines alone are no projector.
    ViewOptions thick = v;
    thick.lineWidth = p.lineWidth;
    EXPECT_FALSE(isProjectorView(thick));
}

TEST(ViewOptions, ValuesReadBackAreHeldToTheChoices) {
    struct Case {
        int lineWidth, tickFontSize, captionFontSize, readoutDigits;
        ViewOptions offered;
    } cases[] = {
        {1, 0, 0, 0, {}},
        {0, 0, 0, 0, {}},
        {-7, 13, 5, 4, {}},
        {9, 24, 32, 15, {4, 24, 32, false, false, 15}},
        {2, 18, 24, 8, {2, 18, 24, false, false, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineWidth);
        ViewOptions v;
        v.lineWidth = c.lineWidth, v.tickFontSize = c.tickFontSize, v.captionFontSize = c.captionFontSize;
        v.readoutDigits = c.readoutDigits;
        EXPECT_EQ(offeredView(v), c.offered);
    }
}

} // namespace
} // namespace ximo
