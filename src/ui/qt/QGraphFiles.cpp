// The graph painted from its record on SVG, PDF and large bitmaps.
#include "ui/qt/QGraphFiles.h"

#include "calculus/calculus_plot.h"
#include "files/atomic_save.h"
#include "graph/drawn_replay.h"
#include "ui/qt/QDeviceCanvas.h"
#include "ui/qt/QImageFiles.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <utility>

namespace ximo {

// Paints a recorded graph on a bitmap, a printed page, SVG or PDF along one path. paintGraph()
// adds the margin if wanted, then replays the record on a QDeviceCanvas or, where a replay would
// not match the screen, stretches the screen's bitmap. The callers differ in the device and scale
// they set up, and use the result once the canvas has finished. writeGraph() chooses the format
// and reports failures as a status.
QSize graphPictureSize(const ScreenGraph& g, bool inside) {
    const int w = g.image1.width(), h = g.image1.height();
    return inside ? QSize(w, h) : QSize(w + g.s.LMAPX, h + g.s.LMAPY);
}

bool replayable(const ScreenGraph& g) {
    if (!g.drawn.complete() || g.image1.isEmpty() || !holdsPictures(g.drawn, g.pictures)) return false;
    // The final test is a complete trial drawing at screen size, compared pixel for pixel; a
    // single difference rules the replay out. It runs again for each picture painted, so the
    // cheaper checks come first.
    QPainterCanvas replay(g.image1.width(), g.image1.height());
    replayPlot(g.s, g.drawn, replay, pictureDrawer(g.pictures), &drawCalculusEntry);
    return replay.image() == g.image1.image();
}

void paintGraph(const ScreenGraph& g, QDeviceCanvas& canvas, bool inside) {
    const int w = g.image1.width(), h = g.image1.height();
    Rect place{0, 0, w, h};
    if (!inside) {
        const QSize size = graphPictureSize(g, false);
        // The window spans the whole picture while the margin is composed; the returned DESTRECT
        // then tells where the plot goes.
        canvas.setWindow(0, 0, size.width(), size.height());
        place = composeFullGraphMargin(g.s, canvas, w, h, g.window).DESTRECT;
    }
    // Puts (0, 0) at the plot's corner, so the record's coordinates hold unchanged, and clips so
    // that the replay cannot paint over the margin.
    canvas.setWindow(place.left, place.top, w, h);
    if (replayable(g))
        replayPlot(g.s, g.drawn, canvas, pictureDrawer(g.pictures), &drawCalculusEntry);
    else
        canvas.copyRect({0, 0, w, h}, g.image1, {0, 0, w, h}, CopyMode::SrcCopy);
    // The canvas is used up on return, and callers may read the device.
    canvas.finish();
}

QImage graphBitmap(const ScreenGraph& g, const GraphPicture& picture) {
    const QSize size = graphPictureSize(g, picture.inside);
    const int scale = std::max(1, picture.scale);
    // Computed in 64 bits, so a huge scale is caught by the limits instead of overflowing an int.
    // An 800 by 600 graph at scale 10 gives 8000 by 6000, an area of 48 million. The null image
    // returned past a limit is the sign writeGraph() tests.
    const long long w = 1LL * size.width() * scale, h = 1LL * size.height() * scale;
    if (w <= 0 || h <= 0 || w > graphPictureMaxSide || h > graphPictureMaxSide || w * h > graphPictureMaxArea)
        return QImage();
    QImage image(int(w), int(h), QImage::Format_RGB32);
    // A new QImage has undefined contents, so it needs a background before anything is drawn.
    image.fill(Qt::white);
    QDeviceCanvas canvas(image, size.width(), size.height(), scale, picture.antialias);
    paintGraph(g, canvas, picture.inside);
    return image;
}

void paintGraphOnPage(QPainter& painter, const Rect& to, const ScreenGraph& g) {
    const QSize size = graphPictureSize(g, false);
    if (size.isEmpty() || to.width() <= 0) return;
    painter.save();
    // Must come before the canvas is made, which takes the painter's current transform as its
    // base.
    painter.translate(to.left, to.top);
    {
        // The width alone sets the scale, and the height follows in proportion: a 600-pixel
        // picture on a width of 1200 gets scale 2. The height of the target is not checked here.
        QDeviceCanvas canvas(painter, size.width(), size.height(), double(to.width()) / size.width(), true);
        paintGraph(g, canvas, false);
    }
    painter.restore();
}

namespace {

// XML holds no control character but tab, line feed and carriage return, not even escaped:
// each other one a text of the picture carries becomes U+FFFD (UTF-8 uses these bytes for
// nothing else).
void replaceXmlControls(QByteArray& xml) {
    QByteArray out;
    out.reserve(xml.size());
    for (const char c : std::as_const(xml)) {
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass for
        // control characters.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    xml = out;
}

} // namespace

QByteArray graphSvg(const ScreenGraph& g, bool inside) {
    const QSize size = graphPictureSize(g, inside);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    // The generator writes a title as it is given, unescaped: the title goes in below.
    svg.setTitle(QString());
    {
        QDeviceCanvas canvas(svg, size.width(), size.height(), 1.0, true);
        paintGraph(g, canvas, inside);
    }
    // Read after the painter has ended, when the generator has written the complete document.
    QByteArray xml = buffer.data();
    const QString title = QString::fromStdString(g.s.TITLE.empty() ? std::string("Graph") : g.s.TITLE);
    // The first '>' after "<svg" closes the root's opening tag, so the title becomes its first
    // child. If no such tag is found, the picture goes out without a title.
    const qsizetype start = xml.indexOf("<svg");
    const qsizetype end = start < 0 ? -1 : xml.indexOf('>', start);
    if (end >= 0) xml.insert(end + 1, "\n<title>" + title.toHtmlEscaped().toUtf8() + "</title>");
    // Runs last so that it covers the inserted title too; HTML escaping leaves control characters
    // as they are.
    replaceXmlControls(xml);
    return xml;
}

namespace {
QByteArray graphPdf(const ScreenGraph& g, bool inside) {
    const QSize size = graphPictureSize(g, inside);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // One page the size of the picture, at 96 dots per inch: a screen pixel is a device unit.
    pdf.setResolution(96);
    // A width of 960 pixels becomes 720 points, which at 96 per inch is again 960 device units.
    // The page is set up before the canvas opens its painter, so it applies to the first page.
    pdf.setPageSize(
        QPageSize(QSizeF(size.width() * 72.0 / 96.0, size.height() * 72.0 / 96.0), QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(g.s.TITLE.empty() ? std::string("Graph") : g.s.TITLE));
    pdf.setCreator("Ximo");
    {
        QDeviceCanvas canvas(pdf, size.width(), size.height(), 1.0, true);
        paintGraph(g, canvas, inside);
    }
    return buffer.data();
}
} // namespace

FileStatus writeGraph(const ScreenGraph& g, const GraphPicture& picture, const std::string& path,
                      ImageKind kind) {
    if (kind == ImageKind::Svg || kind == ImageKind::Pdf) {
        const QByteArray bytes =
            kind == ImageKind::Svg ? graphSvg(g, picture.inside) : graphPdf(g, picture.inside);
        if (const FileStatus saved =
                saveFileAtomically(path, std::string_view(bytes.constData(), bytes.size()));
            !saved.ok)
            return FileStatus::failure("Could not save " + path + ": " + saved.reason);
        return {};
    }
    // The scale and antialiasing choices count for bitmaps alone; the SVG and PDF branch takes
    // just the inside flag.
    const QImage image = graphBitmap(g, picture);
    if (image.isNull())
        return FileStatus::failure(
            "The picture would be larger than 16000 pixels a side or 64 million pixels.");
    return writeImage(image, path, kind);
}

} // namespace ximo
