// The projector preset and the view's choices read back from settings.
#include "settings/view_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// WCAG's relative luminance and contrast ratio.
double luminance(Color c) {
    auto lin = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c & 0xFF) + 0.7152 * lin((c >> 8) & 0xFF) + 0.0722 * lin((c >> 16) & 0xFF);
}
double contrast(Color a, Color b) {
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// On the dark background every preset curve colour and the axes, ticks and text stay readable,
// each keeps its hue, and no two of them become one.
TEST(DarkScheme, EveryColourStaysReadableAndApart) {
    const Color background = darkSchemeColor(colors::white);
    EXPECT_LT(luminance(background), 0.03);
    EXPECT_GT(luminance(darkSchemeColor(colors::black)), 0.7);
    const Color drawn[] = {colors::blue,    colors::green, colors::purple,      colors::red, colors::lime,
                           colors::fuchsia, colors::black, 0x800000 /* navy */, 0x808000 /* teal */};
    for (Color c : drawn) {
        SCOPED_TRACE(c);
        const Color d = darkSchemeColor(c);
        EXPECT_GE(contrast(d, background), 4.5);
        // The strongest channel stays the strongest.
        auto strongest = [](Color x) {
            const unsigned r = x & 0xFF, g = (x >> 8) & 0xFF, b = (x >> 16) & 0xFF;
            return r >= g && r >= b ? 0 : g >= b ? 1 : 2;
        };
        if (c != colors::black && c != 0x808000 && c != colors::fuchsia && c != colors::purple) {
            EXPECT_EQ(strongest(d), strongest(c));
        }
        for (Color other : drawn)
            if (other != c) {
                EXPECT_NE(darkSchemeColor(other), d) << other;
            }
    }
}

} // namespace
} // namespace ximo
