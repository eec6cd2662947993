// The graph beyond the screen's pixels: painted from the record of what was drawn, as SVG,
// as PDF, or as a bitmap N times larger, with the full graph's margin and captions.
#pragma once

#include "files/file_status.h"
#include "graph/full_graph.h"
#include "plot/drawn_record.h"
#include "state/state.h"
#include "ui/qt/QOpenedPictures.h"
#include "ui/qt/QPainterCanvas.h"

#include <QImage>

class QPainter;

#include <string>

namespace ximo {

class QDeviceCanvas;

/// The graph as the screen shows it: its state, the plot's picture and record, the window
/// canvas the captions are measured on, and the opened pictures the record names.
struct ScreenGraph {
    const State& s;
    const QPainterCanvas& image1;
    const DrawnRecord& drawn;
    const Canvas& window;
    const OpenedPictures* pictures = nullptr;
};

/// How the picture is made.
struct GraphPicture {
    int scale = 1;          // bitmap pixels per screen pixel
    bool antialias = false; // smoothed lines and text
    bool inside = false;    // only the plot ("Save Only Inside Rectangle"), not the full graph
};

/// Largest side and area of a bitmap picture, in pixels.
constexpr int graphPictureMaxSide = 16000;
constexpr long long graphPictureMaxArea = 64LL * 1000 * 1000;

/// The size of the picture in screen pixels (before scaling).
QSize graphPictureSize(const ScreenGraph& g, bool inside);

/// Whether the record gives the plot: every opened picture it names is in g.pictures, nothing
/// was refused, and replayed at the screen's size it is the screen's picture pixel for pixel
/// (so nothing was drawn past the record). Otherwise the plot's screen picture is stretched
/// over its place.
bool replayable(const ScreenGraph& g);

/// Paints the picture on canvas, which spans graphPictureSize in its own pixels.
void paintGraph(const ScreenGraph& g, QDeviceCanvas& canvas, bool inside);

/// The picture as a bitmap `scale` times the screen's size; a null image when it would exceed
/// the limits above.
QImage graphBitmap(const ScreenGraph& g, const GraphPicture& picture);

/// Writes the picture to path as the kind asks (BMP, JPEG, PNG at picture.scale; SVG and PDF
/// as vectors, always smoothed), through a file beside it renamed over it. A failure has a
/// one-line reason.
FileStatus writeGraph(const ScreenGraph& g, const GraphPicture& picture, const std::string& path,
                      ImageKind kind);

/// Paints the full graph, smoothed, over the rectangle `to` of a page a painter is open on (a
/// printer's, in its own units): drawn at the page's resolution, not stretched.
void paintGraphOnPage(QPainter& painter, const Rect& to, const ScreenGraph& g);

/// The picture as SVG text (for the clipboard and files).
QByteArray graphSvg(const ScreenGraph& g, bool inside);

} // namespace ximo
