// The projector preset and the view's choices.
#include "settings/view_options.h"

#include <algorithm>

namespace ximo {

namespace {
constexpr int projectorLineWidth = 3;

template <std::size_t N> int offered(int value, const std::array<int, N>& choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end() ? value : choices.front();
}
} // namespace

ViewOptions projectorView(const ViewOptions& v) {
    ViewOptions p = v;
    p.lineWidth = projectorLineWidth;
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

bool isProjectorView(const ViewOptions& v) {
    return v == projectorView(v);
}

ViewOptions offeredView(ViewOptions v) {
    v.lineWidth = std::clamp(v.lineWidth, viewLineWidths.front(), viewLineWidths.back());
    v.tickFontSize = offered(v.tickFontSize, viewNumberSizes);
    v.captionFontSize = offered(v.captionFontSize, viewCaptionSizes);
    v.readoutDigits = offered(v.readoutDigits, viewReadoutDigits);
    return v;
}

} // namespace ximo
