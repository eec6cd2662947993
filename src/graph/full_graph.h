// The full graph LMAP (plot, margin, captions, tick numbers) and the rules of the graph
// image commands: which file names they accept, their messages, the printed rectangle.
#pragma once

#include "plot/canvas.h"
#include "state/state.h"

#include <string>

namespace ximo {

/// The rectangles of the last copy of the plot image into the full graph.
struct FullGraphRects {
    Rect SOURCERECT; // (0, 0, W, H) of Image1
    Rect DESTRECT;   // (LMAPX - 20, 35, LMAPX - 20 + W, 35 + H) of LMAP
};

/// Where the plot image of W by H pixels goes in the full graph.
FullGraphRects fullGraphRects(const State& s, int imageWidth, int imageHeight);

/// The text written after "a=" .. "f=" in the full graph: "%8.3f" cut to 10 characters,
/// or the pattern 0.000E+00 when the magnitude is above 10000000 or below 0.001.
std::string parameterText(double value);

/// The formula caption of the full graph: "Y= f" (modes::rectangular, modes::data, modes::integrals), "R= f"
/// (modes::polar), "X= x     Y= y" (modes::parametric); empty in any other mode.
std::string fullGraphCaption(const State& s);

/// Composes the full graph into lmap, which the caller has sized to (W + LMAPX) by
/// (H + LMAPY) for the W by H image1: a white margin, the axis labels, the title (centred
/// with widths measured on the window canvas), the non-zero parameters, the formula
/// caption, the tick numbers and the plot image itself. Returns the copy's rectangles.
FullGraphRects composeFullGraph(const State& s, Canvas& lmap, const Canvas& image1, const Canvas& window);

/// composeFullGraph without the plot image: the margin, captions and tick numbers around the
/// place of an imageWidth by imageHeight plot, which the caller fills. Returns that place.
FullGraphRects composeFullGraphMargin(const State& s, Canvas& lmap, int imageWidth, int imageHeight,
                                      const Canvas& window);

/// Empties the plot image of a cleared graph: filled with PCOLOR, tick marks and axes
/// (the axes twice while GRAPHDRAWN is false). The window canvas, when given, takes the
/// font colour TICK gives it.
void clearPlotImage(const State& s, Canvas& image1, Canvas* window);

/// The image file kinds of the graph commands.
enum class ImageKind { Bmp, Jpeg, Png, Svg, Pdf, None };

/// The kind a file name asks for by its extension, compared exactly: .bmp/.BMP,
/// .jpg/.JPG/.jpeg/.JPEG, .png/.PNG, .svg/.SVG, .pdf/.PDF; None for anything else (graph.Png,
/// .jpe, no extension).
ImageKind imageKindOf(const std::string& fileName);
/// Whether the kind is a bitmap the graph commands also open (BMP, JPEG, PNG).
constexpr bool isBitmapKind(ImageKind kind) {
    return kind == ImageKind::Bmp || kind == ImageKind::Jpeg || kind == ImageKind::Png;
}

/// The messages of the image commands.
inline const std::string saveRefusedMessage = "Sorry, can only save to Bitmaps\nJPEGs or PNGs ";
inline const std::string openRefusedMessage = "Sorry, only Bitmaps, JPEGs\nor PNGs can be opened";
inline const std::string notABitmapMessage = "Sorry..not a bitmap";
inline const std::string noImageMessage = "Please open an image, before save";
inline const std::string missingFileMessage = "File does not exist.";

/// The save dialog's filters: the program's own entry first, then the usual image types.
inline const std::string saveGraphFilter =
    "Special(*.bmp;*.jp;*.jpeg;*.jpg;*.png;*.svg;*.pdf (*.bmp *.jpeg *.jpg *.png *.svg *.pdf);;All graphics "
    "(*.bmp *.jpg *.jpeg *.png *.svg *.pdf *.ppm *.ico *.cur *.gif);;Bitmaps (*.bmp);;PNG (*.png);;JPEG "
    "(*.jpg "
    "*.jpeg);;SVG (*.svg);;PDF (*.pdf);;All files (*)";
/// The open dialog's filters.
inline const std::string openGraphFilter =
    "Pictures (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG);;All files (*)";

/// Where the full graph of lmapWidth by lmapHeight goes on a page pageWidth wide:
/// left 40, top 30, right 40 + round(0.8 x pageWidth), bottom round(right x height / width).
Rect graphPrintRect(int lmapWidth, int lmapHeight, int pageWidth);

} // namespace ximo
