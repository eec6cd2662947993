// The Canvas on any paint device (an SVG or PDF writer, a printer, a picture N times larger):
// the same drawing in the plot's pixels, scaled to the device, with curves as paths and text
// as text.
#pragma once

#include "plot/canvas.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QTransform>

#include <memory>
#include <vector>

class QImage;
class QPaintDevice;

namespace ximo {

class QDeviceCanvas : public Canvas {
  public:
    /// Paints on device, where one pixel of the plot is `scale` device units; the canvas is
    /// width by height pixels. Antialiasing smooths lines, fills and text. Curves go through
    /// their exact points unless one plot pixel is one pixel of a bitmap (at scale 1 the
    /// picture is the screen's, pixel for pixel).
    QDeviceCanvas(QPaintDevice& device, int width, int height, double scale, bool antialias);
    /// Paints with a painter already open on its device (a printer's page), from its current
    /// transform; the painter's state comes back at finish().
    QDeviceCanvas(QPainter& painter, int width, int height, double scale, bool antialias);
    ~QDeviceCanvas() override;
    QDeviceCanvas(const QDeviceCanvas&) = delete;
    QDeviceCanvas& operator=(const QDeviceCanvas&) = delete;

    /// Moves the canvas's (0, 0) to (x, y) of the surface and keeps the drawing inside
    /// width by height pixels from there; (0, 0, surface size) undoes it.
    void setWindow(int x, int y, int width, int height);
    /// Ends painting: the device holds the whole picture afterwards.
    void finish();

    // A pen change does not end the run of joined segments: a segment drawn with another pen
    // does. So a curve whose every step sets its pen again is one path, not one per step.
    void setPenColor(Color c) override { m_penColor = c; }
    void setPenWidth(int w) override { m_penWidth = w; }
    void setPenStyle(PenStyle s) override { m_penStyle = s; }
    void setBrushColor(Color c) override { m_brushColor = c; }
    void setBrushStyle(BrushStyle s) override { m_brushStyle = s; }
    void setFontSize(int points) override { m_fontSize = points; }
    void setFontColor(Color c) override { m_fontColor = c; }
    void setFontOrientation(int tenths) override { m_orientation = tenths; }

    Color penColor() const override { return m_penColor; }
    Color brushColor() const override { return m_brushColor; }
    int fontSize() const override { return m_fontSize; }

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void moveToExact(const PixelPoint& p) override;
    void lineToExact(const PixelPoint& p) override;
    Point penPos() const override { return m_pen; }
    void polyline(const std::vector<Point>& points) override;
    void polygon(const std::vector<Point>& points) override;
    void polygonExact(const std::vector<PixelPoint>& points) override;
    void rectangle(const Rect& r) override;
    void fillRect(const Rect& r) override;
    void ellipse(const Rect& r) override;
    void setPixel(int x, int y, Color c) override;
    /// A device is not read back: every pixel reads as white.
    Color pixel(int x, int y) const override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) const override;
    int textHeight(const std::string& text) const override;
    /// Draws the source's picture (a QPainterCanvas) stretched over the rectangle.
    void copyRect(const Rect& to, const Canvas& source, const Rect& from, CopyMode mode) override;
    /// Draws a picture stretched over the rectangle: on a bitmap scaled to the device's pixels
    /// and averaged, as the screen stretches it; on a file or a printer as the picture itself.
    void drawPicture(const Rect& to, const QImage& picture);
    int width() const override { return m_width; }
    int height() const override { return m_height; }

  private:
    QFont font() const;
    struct StrokePen {
        Color color;
        int width;
        PenStyle style;
        friend bool operator==(const StrokePen&, const StrokePen&) = default;
    };
    StrokePen strokePen() const { return {m_penColor, m_penWidth, m_penStyle}; }
    static QPen qtPen(const StrokePen& stroke);
    QPen pen() const { return qtPen(strokePen()); }
    void flushRun();
    // The point a curve's point is drawn at: exact or its pixel.
    QPointF placed(const PixelPoint& p) const;
    void lineToPlaced(QPointF to, Point pixel);
    // Settles the run, the transform, the pen and the brush for a polygon.
    void preparePolygon();
    // Strokes go through pixel centres, as the screen's aliased lines cover the pixels right
    // and below their integer points.
    void strokeTransform();
    void fillTransform();

    std::unique_ptr<QPainter> m_own; // the painter, when the canvas opened it
    QPainter* m_painter;
    QTransform m_base; // the painter's transform before the canvas's
    int m_width, m_height;
    double m_scale;
    bool m_antialias;
    bool m_exact; // curves through their exact points
    QPoint m_origin;
    Point m_pen;
    QPointF m_penPlaced;        // where the pen is drawn from: m_pen, or the exact point it rounds
    std::vector<QPointF> m_run; // joined segments not yet stroked
    StrokePen m_runPen{};       // the pen of m_run, taken with its first segment
    Color m_penColor = colors::black;
    int m_penWidth = 1;
    PenStyle m_penStyle = PenStyle::Solid;
    Color m_brushColor = colors::white;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    int m_fontSize = 8;
    Color m_fontColor = colors::black;
    int m_orientation = 0;
};

} // namespace ximo
