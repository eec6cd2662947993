// The Canvas on any paint device.
#include "ui/qt/QDeviceCanvas.h"

#include "ui/qt/QPainterCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPolygon>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace ximo {

namespace {
// Whether one unit of the painter is one pixel of a bitmap: there a curve keeps to the
// plot's pixels, as on the screen.
bool onPixelGrid(const QPaintDevice& device, const QTransform& base, double scale) {
    // A base transform that only shifts still passes, but scale 2 or a device pixel ratio of 2
    // does not: a plot pixel then covers several device pixels and exact points can show.
    const int type = device.devType();
    const bool bitmap = type == QInternal::Image || type == QInternal::Pixmap || type == QInternal::Widget;
    return bitmap && scale == 1 && !base.isScaling() && device.devicePixelRatio() == 1;
}
} // namespace

// The canvas opens its own painter here, so the device must outlive it and have no other painter
// open. The member order matters: m_own is declared first and exists when m_painter takes its
// pointer.
QDeviceCanvas::QDeviceCanvas(QPaintDevice& device, int width, int height, double scale, bool antialias)
    : m_own(std::make_unique<QPainter>(&device)), m_painter(m_own.get()), m_width(width), m_height(height),
      m_scale(scale), m_antialias(antialias), m_exact(!onPixelGrid(device, QTransform(), scale)) {
    m_painter->setRenderHint(QPainter::Antialiasing, antialias);
    m_painter->setRenderHint(QPainter::TextAntialiasing, antialias);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    setWindow(0, 0, width, height);
}

// m_base keeps the caller's transform, and each later transform is combined with it, so a shift or
// scale set beforehand still holds. The save() is matched by the restore() in finish().
QDeviceCanvas::QDeviceCanvas(QPainter& painter, int width, int height, double scale, bool antialias)
    : m_painter(&painter), m_base(painter.transform()), m_width(width), m_height(height), m_scale(scale),
      m_antialias(antialias),
      m_exact(painter.device() == nullptr || !onPixelGrid(*painter.device(), m_base, scale)) {
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, antialias);
    m_painter->setRenderHint(QPainter::TextAntialiasing, antialias);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, antialias);
    setWindow(0, 0, width, height);
}

QDeviceCanvas::~QDeviceCanvas() {
    finish();
}

void QDeviceCanvas::finish() {
    // Makes a second call harmless, as when the destructor runs after an explicit finish().
    if (m_painter == nullptr || !m_painter->isActive()) return;
    // The last curve may still be waiting in m_run and would be lost once the painter ends.
    flushRun();
    if (m_own)
        m_painter->end();
    else
        m_painter->restore();
    // The drawing methods use m_painter unchecked, so nothing may be drawn after this.
    m_painter = nullptr;
}

void QDeviceCanvas::setWindow(int x, int y, int width, int height) {
    // Waiting segments belong to the old origin and clip and must be stroked before these change.
    flushRun();
    m_origin = QPoint(x, y);
    m_width = width;
    m_height = height;
    // The clip is set under the base transform, hence in scaled units: at scale 2 the window (10,
    // 5, 100, 50) clips to (20, 10, 200, 100). It replaces the former clip, so successive windows
    // do not narrow each other.
    m_painter->setTransform(m_base);
    m_painter->setClipRect(QRectF(x * m_scale, y * m_scale, width * m_scale, height * m_scale));
}

void QDeviceCanvas::strokeTransform() {
    // The shift applies before the scale: with origin 10 and scale 2, x = 3 lands on (3 + 10 +
    // 0.5) * 2 = 27, the centre of its pixel, before the base transform.
    m_painter->setTransform(
        QTransform::fromScale(m_scale, m_scale).translate(m_origin.x() + 0.5, m_origin.y() + 0.5) * m_base);
}

void QDeviceCanvas::fillTransform() {
    // Without the half pixel a fill starts at the pixel's edge: in the same example pixel 3 spans
    // 26 to 28, around the stroke's 27.
    m_painter->setTransform(QTransform::fromScale(m_scale, m_scale).translate(m_origin.x(), m_origin.y()) *
                            m_base);
}

QFont QDeviceCanvas::font() const {
    QFont f;
    // Points become pixels at 96 per inch, so 8 points give 10.67, rounded to 11. The device scale
    // is left to the transform, and the minimum of 1 keeps the size valid for Qt.
    f.setPixelSize(std::max(1, int(std::lround(m_fontSize * 96.0 / 72.0))));
    f.setStyleStrategy(m_antialias ? QFont::PreferAntialias : QFont::NoAntialias);
    return f;
}

QPen QDeviceCanvas::qtPen(const StrokePen& stroke) {
    if (stroke.style == PenStyle::Clear) return QPen(Qt::NoPen);
    QPen p(toQColor(stroke.color));
    // Qt draws a pen of width 0 one device pixel wide at any scale; at least 1 makes the line
    // scale with the plot.
    p.setWidth(std::max(1, stroke.width));
    p.setStyle(toQt(stroke.style));
    p.setCapStyle(stroke.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

void QDeviceCanvas::flushRun() {
    // Strokes with the pen stored with the run, because the current pen may have changed since.
    if (m_run.size() >= 2 && m_painter != nullptr && m_painter->isActive()) {
        strokeTransform();
        m_painter->setPen(qtPen(m_runPen));
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPolyline(m_run.data(), int(m_run.size()));
    }
    m_run.clear();
}

void QDeviceCanvas::moveTo(int x, int y) {
    // Moving does not flush: a line that starts again at the run's end with the same pen still
    // joins it.
    m_pen = {x, y};
    m_penPlaced = QPointF(x, y);
}

void QDeviceCanvas::lineTo(int x, int y) {
    lineToPlaced(QPointF(x, y), {x, y});
}

QPointF QDeviceCanvas::placed(const PixelPoint& p) const {
    return m_exact ? QPointF(p.exact.x, p.exact.y) : QPointF(p.pixel.x, p.pixel.y);
}

void QDeviceCanvas::moveToExact(const PixelPoint& p) {
    // penPos() keeps answering in whole pixels, while m_penPlaced remembers where the next segment
    // really starts.
    m_pen = p.pixel;
    m_penPlaced = placed(p);
}

void QDeviceCanvas::lineToExact(const PixelPoint& p) {
    lineToPlaced(placed(p), p.pixel);
}

void QDeviceCanvas::lineToPlaced(QPointF to, Point pixel) {
    const QPointF from = m_penPlaced;
    m_pen = pixel;
    m_penPlaced = to;
    // Compared exactly: QPointF's == is fuzzy, and a short step of a curve is still drawn.
    const auto same = [](QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); };
    // The position has already advanced, so a Clear pen moves without drawing and later segments
    // start in the right place.
    if (same(from, to) || m_penStyle == PenStyle::Clear) return;
    // A run goes on only from its own end with an equal pen. Lines from (0, 0) to (5, 0) to (5, 5)
    // make one run of three points, stroked as one path with a proper join.
    if (m_run.empty() || !same(m_run.back(), from) || !(m_runPen == strokePen())) {
        flushRun();
        m_run.push_back(from);
        m_runPen = strokePen();
    }
    m_run.push_back(to);
}

void QDeviceCanvas::polyline(const std::vector<Point>& points) {
    if (points.empty()) return;
    flushRun();
    if (m_penStyle != PenStyle::Clear) {
        strokeTransform();
        m_painter->setPen(pen());
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPolyline(toQt(points));
    }
    m_pen = points.back();
}

void QDeviceCanvas::polygon(const std::vector<Point>& points) {
    if (points.empty()) return;
    preparePolygon();
    m_painter->drawPolygon(toQt(points));
}

void QDeviceCanvas::polygonExact(const std::vector<PixelPoint>& points) {
    if (!m_exact) {
        Canvas::polygonExact(points);
        return;
    }
    if (points.empty()) return;
    QPolygonF placedPoints;
    placedPoints.reserve(qsizetype(points.size()));
    for (const PixelPoint& p : points)
        placedPoints.append(placed(p));
    preparePolygon();
    m_painter->drawPolygon(placedPoints);
}

void QDeviceCanvas::preparePolygon() {
    // Waiting lines are stroked first so that later shapes cover them in the order of the calls.
    flushRun();
    strokeTransform();
    m_painter->setPen(pen());
    m_painter->setBrush(m_brushStyle == BrushStyle::Clear ? QBrush(Qt::NoBrush)
                                                          : QBrush(toQColor(m_brushColor)));
}

void QDeviceCanvas::rectangle(const Rect& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    flushRun();
    if (m_brushStyle == BrushStyle::Solid) {
        fillTransform();
        m_painter->fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(m_brushColor));
    }
    if (m_penStyle != PenStyle::Clear) {
        strokeTransform();
        m_painter->setPen(pen());
        m_painter->setBrush(Qt::NoBrush);
        // One less than the size, since strokes run through pixel centres: a rectangle 10 wide
        // from 0 is stroked from 0.5 to 9.5, and a one-pixel outline stays within the filled
        // pixels 0 to 9.
        m_painter->drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    }
}

void QDeviceCanvas::fillRect(const Rect& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    flushRun();
    fillTransform();
    // Takes the brush colour whatever the brush style, unlike rectangle().
    m_painter->fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(m_brushColor));
}

void QDeviceCanvas::ellipse(const Rect& r) {
    if (r.width() <= 0 || r.height() <= 0) return;
    flushRun();
    strokeTransform();
    m_painter->setPen(pen());
    m_painter->setBrush(m_brushStyle == BrushStyle::Clear ? QBrush(Qt::NoBrush)
                                                          : QBrush(toQColor(m_brushColor)));
    m_painter->drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void QDeviceCanvas::setPixel(int x, int y, Color c) {
    flushRun();
    fillTransform();
    // A unit square in plot pixels, so at scale 4 it covers 4 by 4 device units.
    m_painter->fillRect(QRect(x, y, 1, 1), toQColor(c));
}

Color QDeviceCanvas::pixel(int, int) const {
    return colors::white;
}

void QDeviceCanvas::textOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    flushRun();
    const QString s = QString::fromStdString(text);
    const QFont f = font();
    const QFontMetrics fm(f);
    fillTransform();
    // Keeps the font, shift and rotation of this text from reaching later drawing.
    m_painter->save();
    m_painter->setFont(f);
    m_painter->translate(x, y);
    // The orientation is in tenths of a degree counter-clockwise, while Qt turns clockwise for
    // positive angles: 900 becomes -90 and the text runs upwards.
    m_painter->rotate(-m_orientation / 10.0);
    if (m_brushStyle == BrushStyle::Solid)
        m_painter->fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), toQColor(m_brushColor));
    m_painter->setPen(toQColor(m_fontColor));
    // Qt places text by its baseline; adding the ascent makes (x, y) the top left corner of the
    // text.
    m_painter->drawText(QPoint(0, fm.ascent()), s);
    m_painter->restore();
    m_pen = penAfterText(x, y, fm.horizontalAdvance(s), m_orientation);
}

int QDeviceCanvas::textWidth(const std::string& text) const {
    // Measured as on the screen, so the layout is the screen's at any scale.
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(f).horizontalAdvance(QString::fromStdString(text));
}

int QDeviceCanvas::textHeight(const std::string&) const {
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    return QFontMetrics(f).height();
}

void QDeviceCanvas::copyRect(const Rect& to, const Canvas& source, const Rect& from, CopyMode) {
    // The image comes from a QPainterCanvas; with another kind of source nothing is drawn. The
    // copy mode is not used.
    const auto* q = dynamic_cast<const QPainterCanvas*>(&source);
    if (q == nullptr || to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0)
        return;
    flushRun();
    fillTransform();
    m_painter->drawImage(QRect(to.left, to.top, to.width(), to.height()), q->image(),
                         QRect(from.left, from.top, from.width(), from.height()));
}

void QDeviceCanvas::drawPicture(const Rect& to, const QImage& picture) {
    if (picture.isNull() || to.width() <= 0 || to.height() <= 0) return;
    flushRun();
    fillTransform();
    const QRectF place(to.left, to.top, to.width(), to.height());
    if (m_painter->paintEngine() == nullptr || m_painter->paintEngine()->type() != QPaintEngine::Raster) {
        // SVG, PDF and printers keep the picture's own pixels; the reader scales them.
        m_painter->drawImage(place, picture);
        return;
    }
    // Both edges are rounded, not the size, so pictures that share an edge leave no gap. The -1 is
    // there because QRect's corners are inclusive: 10.4 to 20.6 gives pixels 10 to 20, 11 wide.
    const QRectF on = m_painter->transform().mapRect(place);
    const QRect pixels(QPoint(qRound(on.left()), qRound(on.top())),
                       QPoint(qRound(on.right()) - 1, qRound(on.bottom()) - 1));
    // A very small picture can round to no pixels at all.
    if (pixels.isEmpty()) return;
    m_painter->save();
    // The rectangle is already in device pixels; with the transform left on, it would be scaled
    // and shifted twice.
    m_painter->resetTransform();
    m_painter->drawImage(pixels.topLeft(),
                         picture.scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_painter->restore();
}

} // namespace ximo
