// QPainter on a QImage behind the Canvas seam.
#include "ui/qt/QPainterCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ximo {

Point penAfterText(int x, int y, int width, int tenths) {
    const double angle = tenths / 10.0 * M_PI / 180.0;
    const auto held = [](double v) {
        return static_cast<std::int32_t>(std::clamp(v, double(std::numeric_limits<std::int32_t>::min()),
                                                    double(std::numeric_limits<std::int32_t>::max())));
    };
    return {held(x + std::round(width * std::cos(angle))), held(y - std::round(width * std::sin(angle)))};
}

QColor toQColor(Color c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

Color fromQColor(const QColor& c) {
    return Color(c.red()) | (Color(c.green()) << 8) | (Color(c.blue()) << 16);
}

Qt::PenStyle toQt(PenStyle s) {
    switch (s) {
    case PenStyle::Solid:
        return Qt::SolidLine;
    case PenStyle::Dash:
        return Qt::DashLine;
    case PenStyle::Dot:
        return Qt::DotLine;
    case PenStyle::DashDot:
        return Qt::DashDotLine;
    case PenStyle::Clear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QPolygon toQt(const std::vector<Point>& points) {
    QPolygon poly;
    poly.reserve(int(points.size()));
    for (const Point& p : points)
        poly << QPoint(p.x, p.y);
    return poly;
}

namespace {
QRect toQt(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// Wide lines end and join round; lines one pixel wide end flat.
QPen toQPen(Color color, int width, PenStyle style) {
    QPen pen(toQColor(color));
    pen.setWidth(std::max(1, width));
    pen.setStyle(toQt(style));
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A picture of that size filled with `fill`, or none when a side is not positive.
QImage blankImage(int width, int height, Color fill) {
    if (width <= 0 || height <= 0) return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(toQColor(fill));
    return image;
}

// Segments with an end beyond this many pixels from the origin are not joined into runs.
constexpr int runLimit = 16000;
// A run is drawn once it holds this many points, so a long walk keeps no more than that; its
// segments are drawn one by one anyway, so where a run is cut does not change a pixel.
constexpr std::size_t runPoints = 4096;
} // namespace

QPainterCanvas::QPainterCanvas(int width, int height, Color fill) {
    resize(width, height, fill);
}

QPainterCanvas::~QPainterCanvas() {
    endPainting();
}

QPainterCanvas& QPainterCanvas::operator=(QPainterCanvas&& other) noexcept {
    other.endPainting();
    startOver(std::move(other.m_image), other.m_draw);
    return *this;
}

const QImage& QPainterCanvas::image() const {
    endPainting();
    return m_image;
}

QPainter& QPainterCanvas::painter() {
    drawRun();
    return openPainter();
}

QPainter& QPainterCanvas::openPainter() const {
    if (!m_painter) {
        // The picture changes under the painter, which const readers never see: they end it first.
        m_painter = std::make_unique<QPainter>(const_cast<QImage*>(&m_image));
        m_painter->setRenderHint(QPainter::Antialiasing, false);
    }
    return *m_painter;
}

void QPainterCanvas::drawRun() const {
    if (m_run.size() < 2) {
        m_run.clear();
        return;
    }
    QPainter& p = openPainter();
    p.setPen(toQPen(m_runPen.color, m_runPen.width, m_runPen.style));
    // Each segment on its own, exactly as lineTo drew it with a painter of its own: one
    // stroke of several wide segments fills their union at once, which differs from
    // segment-by-segment drawing in a few edge pixels.
    for (std::size_t i = 1; i < m_run.size(); ++i)
        p.drawLine(m_run[i - 1], m_run[i]);
    m_run.clear();
}

void QPainterCanvas::endPainting() const {
    drawRun();
    m_painter.reset();
}

void QPainterCanvas::startOver(QImage image, const DrawingState& state) {
    endPainting();
    m_image = std::move(image);
    m_draw = state;
    m_runPen = {};
}

void QPainterCanvas::resize(int width, int height, Color fill, int ratio) {
    ratio = std::max(1, ratio);
    QImage image = blankImage(width * ratio, height * ratio, fill);
    image.setDevicePixelRatio(ratio);
    startOver(std::move(image), m_draw);
}

void QPainterCanvas::restart(int width, int height, Color fill) {
    startOver(blankImage(width, height, fill), DrawingState{});
}

void QPainterCanvas::setImage(const QImage& image) {
    startOver(image.convertToFormat(QImage::Format_RGB32), m_draw);
}

QFont QPainterCanvas::font() const {
    QFont f;
    f.setPixelSize(std::max(1, int(std::lround(m_draw.fontSize * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void QPainterCanvas::setUpPen(QPainter& p) const {
    if (m_draw.penStyle == PenStyle::Clear) {
        p.setPen(Qt::NoPen);
        return;
    }
    p.setPen(toQPen(m_draw.penColor, m_draw.penWidth, m_draw.penStyle));
}

void QPainterCanvas::setUpBrush(QPainter& p) const {
    if (m_draw.brushStyle == BrushStyle::Clear)
        p.setBrush(Qt::NoBrush);
    else
        p.setBrush(toQColor(m_draw.brushColor));
}

void QPainterCanvas::lineTo(int x, int y) {
    Point from = m_draw.pen;
    m_draw.pen = {x, y};
    // The end pixel belongs to the next segment; a segment of no length draws nothing.
    if (m_image.isNull() || (from.x == x && from.y == y) || m_draw.penStyle == PenStyle::Clear) return;
    const RunPen pen{m_draw.penColor, m_draw.penWidth, m_draw.penStyle};
    // Far outside the picture the rasterizer clips a whole path at once, which could move
    // pixels of the other segments of a run; such a segment is drawn on its own.
    auto beyond = [](int v) { return v < -runLimit || v > runLimit; };
    const bool far = beyond(from.x) || beyond(from.y) || beyond(x) || beyond(y);
    if (far || m_run.empty() || pen != m_runPen || m_run.back() != QPoint(from.x, from.y)) {
        drawRun();
        m_runPen = pen;
        m_run.emplace_back(from.x, from.y);
    }
    m_run.emplace_back(x, y);
    if (far || m_run.size() >= runPoints) drawRun();
}

void QPainterCanvas::polyline(const std::vector<Point>& points) {
    if (points.empty()) return;
    if (!m_image.isNull() && m_draw.penStyle != PenStyle::Clear) {
        QPainter& p = painter();
        setUpPen(p);
        p.drawPolyline(toQt(points));
    }
    m_draw.pen = points.back();
}

void QPainterCanvas::polygon(const std::vector<Point>& points) {
    if (points.empty() || m_image.isNull()) return;
    QPainter& p = painter();
    setUpPen(p);
    setUpBrush(p);
    p.drawPolygon(toQt(points));
}

void QPainterCanvas::rectangle(const Rect& r) {
    if (m_image.isNull() || r.width() <= 0 || r.height() <= 0) return;
    QPainter& p = painter();
    if (m_draw.brushStyle == BrushStyle::Solid) p.fillRect(toQt(r), toQColor(m_draw.brushColor));
    if (m_draw.penStyle != PenStyle::Clear) {
        setUpPen(p);
        p.setBrush(Qt::NoBrush);
        // The outline lies inside the rectangle: its last column and row are right - 1 and bottom - 1.
        p.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
    }
}

void QPainterCanvas::fillRect(const Rect& r) {
    if (m_image.isNull() || r.width() <= 0 || r.height() <= 0) return;
    painter().fillRect(toQt(r), toQColor(m_draw.brushColor));
}

void QPainterCanvas::ellipse(const Rect& r) {
    if (m_image.isNull() || r.width() <= 0 || r.height() <= 0) return;
    QPainter& p = painter();
    setUpPen(p);
    setUpBrush(p);
    p.drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void QPainterCanvas::setPixel(int x, int y, Color c) {
    endPainting();
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const int r = pixelRatio();
    for (int dy = 0; dy < r; ++dy)
        for (int dx = 0; dx < r; ++dx)
            m_image.setPixel(x * r + dx, y * r + dy, toQColor(c).rgb());
}

Color QPainterCanvas::pixel(int x, int y) const {
    endPainting();
    if (x < 0 || y < 0 || x >= width() || y >= height()) return colors::black;
    const int r = pixelRatio();
    return fromQColor(QColor(m_image.pixel(x * r, y * r)));
}

void QPainterCanvas::textOut(int x, int y, const std::string& text) {
    if (m_image.isNull() || text.empty()) return;
    const QString s = QString::fromStdString(text);
    const QFont f = font();
    const QFontMetrics fm(f);
    QPainter& p = painter();
    p.save();
    p.setFont(f);
    p.translate(x, y);
    p.rotate(-m_draw.orientation / 10.0);
    if (m_draw.brushStyle == BrushStyle::Solid)
        p.fillRect(QRect(0, 0, fm.horizontalAdvance(s), fm.height()), toQColor(m_draw.brushColor));
    p.setPen(toQColor(m_draw.fontColor));
    p.drawText(QPoint(0, fm.ascent()), s);
    p.restore();
    m_draw.pen = penAfterText(x, y, fm.horizontalAdvance(s), m_draw.orientation);
}

int QPainterCanvas::textWidth(const std::string& text) const {
    return QFontMetrics(font()).horizontalAdvance(QString::fromStdString(text));
}

int QPainterCanvas::textHeight(const std::string&) const {
    return QFontMetrics(font()).height();
}

void QPainterCanvas::copyRect(const Rect& to, const Canvas& source, const Rect& from, CopyMode mode) {
    if (m_image.isNull() || to.width() <= 0 || to.height() <= 0 || from.width() <= 0 || from.height() <= 0)
        return;
    QImage piece;
    if (const auto* q = dynamic_cast<const QPainterCanvas*>(&source)) {
        const int r = q->pixelRatio();
        piece = q->image().copy(from.left * r, from.top * r, from.width() * r, from.height() * r);
        piece.setDevicePixelRatio(1);
    } else {
        piece = QImage(from.width(), from.height(), QImage::Format_RGB32);
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                piece.setPixel(x, y, toQColor(source.pixel(from.left + x, from.top + y)).rgb());
    }
    const int r = pixelRatio();
    if (piece.size() != QSize(to.width() * r, to.height() * r))
        piece = piece.scaled(to.width() * r, to.height() * r, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (mode == CopyMode::MergeCopy) {
        // Source AND brush, pixel by pixel.
        const QRgb mask = toQColor(m_draw.brushColor).rgb() | 0xFF000000u;
        piece = piece.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < piece.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
            for (int x = 0; x < piece.width(); ++x)
                line[x] &= mask;
        }
    }
    piece.setDevicePixelRatio(r);
    painter().drawImage(QPoint(to.left, to.top), piece);
}

void QPainterCanvas::stretchDraw(const Rect& to, const QImage& picture) {
    if (m_image.isNull() || picture.isNull() || to.width() <= 0 || to.height() <= 0) return;
    // Averaged, not sampled: a shrunk graph keeps its one-pixel lines (axes, grid) as
    // lighter lines instead of losing every row or column the sampling skips.
    painter().drawImage(
        QPoint(to.left, to.top),
        picture.scaled(to.width(), to.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

} // namespace ximo
