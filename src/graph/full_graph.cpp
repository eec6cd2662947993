// Composing the full graph and the rules of the graph image commands.
#include "graph/full_graph.h"

#include "plot/captions.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace ximo {

FullGraphRects fullGraphRects(const State& s, int imageWidth, int imageHeight) {
    const int left = s.LMAPX - 20, top = 35;
    return {{0, 0, imageWidth, imageHeight}, {left, top, left + imageWidth, top + imageHeight}};
}

std::string parameterText(double value) {
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (magnitude > 10000000.0L || magnitude < 0.001L) return sciText(value, 4, 2);
    return fixedText(value, 8, 3).substr(0, 10);
}

std::string fullGraphCaption(const State& s) {
    // The saved picture joins a parametric pair with five spaces; the screen with " ;    ".
    if (s.CHOICE == modes::parametric) return "X= " + s.XFUNC + "     Y= " + s.YFUNC;
    return functionCaption(s);
}

FullGraphRects composeFullGraph(const State& s, Canvas& lmap, const Canvas& image1, const Canvas& window) {
    const FullGraphRects rects = composeFullGraphMargin(s, lmap, image1.width(), image1.height(), window);
    lmap.copyRect(rects.DESTRECT, image1, rects.SOURCERECT, CopyMode::SrcCopy);
    return rects;
}

FullGraphRects composeFullGraphMargin(const State& s, Canvas& lmap, int w, int h, const Canvas& window) {
    const int lw = lmap.width(), lh = lmap.height();
    // The margin is always white, like the background of the texts written on it, so the
    // picture does not depend on what an earlier composition left in the brush.
    lmap.setBrushStyle(BrushStyle::Solid);
    lmap.setBrushColor(colors::white);
    lmap.setPenStyle(PenStyle::Solid);
    lmap.setPenColor(colors::white);
    lmap.rectangle({0, 0, lw, lh});
    lmap.setBrushColor(colors::white);
    lmap.setPenColor(s.DCOLOR);
    lmap.setFontColor(s.COLORFONT);
    lmap.setFontSize(16);

    lmap.setFontOrientation(900);
    lmap.textOut(s.LMAPX - 120, lh / 2 - 35 + lmap.textWidth(s.VERTSTR) / 2, s.VERTSTR);
    lmap.setFontOrientation(0);

    const int x0 = w / 2 + s.LMAPX - 30;
    lmap.textOut(x0 - window.textWidth(s.HORSTR) / 2, lh - 95, s.HORSTR);
    // The title ends above the plot, which is copied over the margin last: a font taller than
    // the 20 pixels between them moves it up rather than lose its descenders.
    const int titleTop = std::min(15, fullGraphRects(s, w, h).DESTRECT.top - lmap.textHeight(s.TITLE));
    lmap.textOut(x0 - window.textWidth(s.TITLE) / 2, titleTop, s.TITLE);

    static const char* const names[6] = {"a=", "b=", "c=", "d=", "e=", "f="};
    for (int i = 0; i < 6; ++i) {
        const double p = s.PAR[static_cast<std::size_t>(i)];
        if (p != 0) lmap.textOut(40 + 115 * i, lh - 35, names[i] + parameterText(p));
    }
    lmap.textOut(s.ILEFT, lh - 65, fullGraphCaption(s));
    LMAPTICK(s, lmap);
    return fullGraphRects(s, w, h);
}

void clearPlotImage(const State& s, Canvas& image1, Canvas* window) {
    image1.setBrushColor(s.PCOLOR);
    image1.setBrushStyle(BrushStyle::Solid);
    image1.setPenColor(s.PCOLOR);
    image1.rectangle({0, 0, image1.width(), image1.height()});
    drawGrid(s, image1);
    TICK(s, PlotSurfaces{window, &image1, nullptr, nullptr, nullptr});
    AXES(s, image1);
    if (!s.GRAPHDRAWN) AXES(s, image1);
}

ImageKind imageKindOf(const std::string& fileName) {
    const auto slash = fileName.find_last_of('/');
    const auto dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ImageKind::None;
    const std::string ext = fileName.substr(dot);
    if (ext == ".bmp" || ext == ".BMP") return ImageKind::Bmp;
    if (ext == ".jpg" || ext == ".JPG" || ext == ".jpeg" || ext == ".JPEG") return ImageKind::Jpeg;
    if (ext == ".png" || ext == ".PNG") return ImageKind::Png;
    if (ext == ".svg" || ext == ".SVG") return ImageKind::Svg;
    if (ext == ".pdf" || ext == ".PDF") return ImageKind::Pdf;
    return ImageKind::None;
}

Rect graphPrintRect(int lmapWidth, int lmapHeight, int pageWidth) {
    const double q = static_cast<double>(lmapHeight) / lmapWidth;
    const long double scaled = 0.8L * pageWidth;
    const int right = 40 + static_cast<int>(std::nearbyint(scaled));
    const int bottom = static_cast<int>(roundHalfEven(right * q));
    return {40, 30, right, bottom};
}

} // namespace ximo
