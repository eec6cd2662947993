// The Canvas of the windows: drawing with QPainter on a QImage, without antialiasing, so
// that drawing a curve again in the background colour erases it pixel for pixel.
#pragma once

#include "plot/canvas.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPolygon>

#include <algorithm>
#include <memory>
#include <vector>

namespace ximo {

/// Converts a 0x00BBGGRR colour to Qt and back.
QColor toQColor(Color c);
Color fromQColor(const QColor& c);
/// The Canvas's pen styles and point lists in Qt's terms.
Qt::PenStyle toQt(PenStyle s);
QPolygon toQt(const std::vector<Point>& points);
/// Where the pen stands after text `width` pixels long written from (x, y) at `tenths` of a
/// degree; held within the int range, as text may be written at a clamped, huge position.
Point penAfterText(int x, int y, int width, int tenths);

class QPainterCanvas : public Canvas {
  public:
    /// An empty surface; resize() gives it pixels.
    QPainterCanvas() = default;
    QPainterCanvas(int width, int height, Color fill = colors::white);
    ~QPainterCanvas() override;
    QPainterCanvas(const QPainterCanvas&) = delete;
    QPainterCanvas& operator=(const QPainterCanvas&) = delete;
    /// Takes over other's picture and settings; both painters end first.
    QPainterCanvas& operator=(QPainterCanvas&& other) noexcept;

    /// Discards the picture and starts a fresh one of the given size filled with `fill`. With
    /// a ratio above 1 (a hi-DPI screen's) each of the canvas's pixels is ratio by ratio pixels
    /// of the picture, so lines and text come out at the screen's resolution; sizes, points and
    /// pixel() stay in the canvas's own pixels.
    void resize(int width, int height, Color fill = colors::white, int ratio = 1);
    /// A fresh picture of that size with the drawing state of a new canvas (pen, brush, font).
    void restart(int width, int height, Color fill);
    /// Replaces the picture (converted to 32-bit RGB).
    void setImage(const QImage& image);
    /// The picture, with everything drawn so far.
    const QImage& image() const;
    bool isEmpty() const { return m_image.isNull(); }
    /// Pixels of the picture to one pixel of the canvas, each way: 1 but on a hi-DPI screen.
    int pixelRatio() const { return std::max(1, int(m_image.devicePixelRatio())); }

    void setPenColor(Color c) override { m_draw.penColor = c; }
    void setPenWidth(int w) override { m_draw.penWidth = w; }
    void setPenStyle(PenStyle s) override { m_draw.penStyle = s; }
    void setBrushColor(Color c) override { m_draw.brushColor = c; }
    void setBrushStyle(BrushStyle s) override { m_draw.brushStyle = s; }
    void setFontSize(int points) override { m_draw.fontSize = points; }
    void setFontColor(Color c) override { m_draw.fontColor = c; }
    void setFontOrientation(int tenths) override { m_draw.orientation = tenths; }

    Color penColor() const override { return m_draw.penColor; }
    Color brushColor() const override { return m_draw.brushColor; }
    int fontSize() const override { return m_draw.fontSize; }
    Color fontColor() const { return m_draw.fontColor; }
    int penWidth() const { return m_draw.penWidth; }
    PenStyle penStyle() const { return m_draw.penStyle; }
    int fontOrientation() const { return m_draw.orientation; }

    void moveTo(int x, int y) override { m_draw.pen = {x, y}; }
    void lineTo(int x, int y) override;
    Point penPos() const override { return m_draw.pen; }
    void polyline(const std::vector<Point>& points) override;
    void polygon(const std::vector<Point>& points) override;
    void rectangle(const Rect& r) override;
    void fillRect(const Rect& r) override;
    void ellipse(const Rect& r) override;
    void setPixel(int x, int y, Color c) override;
    Color pixel(int x, int y) const override;
    void textOut(int x, int y, const std::string& text) override;
    int textWidth(const std::string& text) const override;
    int textHeight(const std::string& text) const override;
    void copyRect(const Rect& to, const Canvas& source, const Rect& from, CopyMode mode) override;
    int width() const override { return m_image.width() / pixelRatio(); }
    int height() const override { return m_image.height() / pixelRatio(); }

    /// Stretches a picture over the rectangle (right and bottom exclusive).
    void stretchDraw(const Rect& to, const QImage& picture);
    /// The font the texts are written in (size in points at 96 dots per inch).
    QFont font() const;

  private:
    void setUpPen(QPainter& p) const;
    void setUpBrush(QPainter& p) const;
    // One painter stays open on the picture across primitives, and joined segments of one
    // pen gather into a run drawn in one call; both end before the picture is read or
    // replaced.
    QPainter& painter();
    QPainter& openPainter() const;
    void drawRun() const;
    void endPainting() const;

    struct RunPen {
        Color color;
        int width;
        PenStyle style;
        friend bool operator==(const RunPen&, const RunPen&) = default;
    };

    // What the primitives draw with: a new canvas starts with these, a moved one takes the
    // other's.
    struct DrawingState {
        Point pen;
        Color penColor = colors::black;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        Color brushColor = colors::white;
        BrushStyle brushStyle = BrushStyle::Solid;
        int fontSize = 8;
        Color fontColor = colors::black;
        int orientation = 0;
    };
    // Ends painting on the old picture (drawing a pending run there) and continues on `image`
    // with `state` and no run: the one way a canvas gets a new picture and drawing state.
    void startOver(QImage image, const DrawingState& state);

    QImage m_image;
    mutable std::unique_ptr<QPainter> m_painter;
    mutable std::vector<QPoint> m_run; // the points of a run of joined segments not yet drawn
    mutable RunPen m_runPen{};         // the pen of m_run, set with its first point
    DrawingState m_draw;
};

} // namespace ximo
