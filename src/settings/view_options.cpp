// The projector preset and the view's choices.
#include "settings/view_options.h"

#include <algorithm>
#include <cmath>

namespace ximo {

namespace {
// One of viewLineWidths, so offeredView leaves the preset's width as it is.
constexpr int projectorLineWidth = 3;

// Falls back to the first choice, so each list passed in must keep its standard value (0) in
// front: a tick size of 20 becomes 0, not the nearby 18.
template <std::size_t N> int offered(int value, const std::array<int, N>& choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end() ? value : choices.front();
}
} // namespace

ViewOptions projectorView(const ViewOptions& v) {
    ViewOptions p = v;
    p.lineWidth = projectorLineWidth;
    // The last entry stands for the largest size, so the lists must stay in ascending order.
    p.tickFontSize = viewNumberSizes.back();
    p.captionFontSize = viewCaptionSizes.back();
    return p;
}

ViewOptions standardSizes(const ViewOptions& v) {
    ViewOptions p = v;
    const ViewOptions standard;
    p.lineWidth = standard.lineWidth;
    p.tickFontSize = standard.tickFontSize;
    p.captionFontSize = standard.captionFontSize;
    return p;
}

// The preset changes three fields and copies the rest, so the two are equal exactly when those
// three already have the projector's values.
bool isProjectorView(const ViewOptions& v) {
    return v == projectorView(v);
}

Color darkSchemeColor(Color c) {
    // Red is in the lowest byte, then green, then blue; the result is packed the same way.
    const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    const double lightness = (high + low) / 2, chroma = high - low;
    // 1 (white) -> 0.12, 0.5 (a full colour) -> 0.76, 0 (black) -> 0.92.
    const double dark = lightness <= 0.5 ? 0.92 - 0.32 * lightness : 0.76 - 1.28 * (lightness - 0.5);
    double hue = 0;
    if (chroma > 0) {
        if (high == r)
            hue = std::fmod((g - b) / chroma + 6, 6.0);
        else if (high == g)
            hue = (b - r) / chroma + 2;
        else
            hue = (r - g) / chroma + 4;
    }
    // The divisor is 0 just for black and white, where chroma is 0 too and the test avoids the
    // division.
    const double saturation = chroma == 0 ? 0 : chroma / (1 - std::fabs(2 * lightness - 1));
    const double c2 = (1 - std::fabs(2 * dark - 1)) * saturation;
    const double x = c2 * (1 - std::fabs(std::fmod(hue, 2.0) - 1));
    double rgb[3] = {0, 0, 0};
    const int sector = static_cast<int>(hue) % 6;
    const int order[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
    // order[sector]: which of (c2, x, 0) each of red, green and blue takes.
    const double parts[3] = {c2, x, 0};
    for (int i = 0; i < 3; ++i)
        rgb[i] = parts[order[sector][i]];
    // Lifts the three parts so that the middle between the highest and the lowest is the new
    // lightness. Full red: dark is 0.76, c2 0.48 and m 0.52, which gives red 255 and green and
    // blue 133 each.
    const double m = dark - c2 / 2;
    auto channel = [&](int i) {
        return static_cast<Color>(std::lround(std::clamp(rgb[i] + m, 0.0, 1.0) * 255));
    };
    return channel(0) | channel(1) << 8 | channel(2) << 16;
}

ViewOptions offeredView(ViewOptions v) {
    // Every whole number from 1 to 4 is offered, so clamping suffices: 9 becomes 4. The sizes have
    // gaps and go through offered instead.
    v.lineWidth = std::clamp(v.lineWidth, viewLineWidths.front(), viewLineWidths.back());
    v.tickFontSize = offered(v.tickFontSize, viewNumberSizes);
    v.captionFontSize = offered(v.captionFontSize, viewCaptionSizes);
    v.readoutDigits = offered(v.readoutDigits, viewReadoutDigits);
    return v;
}

} // namespace ximo
