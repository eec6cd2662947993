// The drawing operations the plots need. The windows implement it with QPainter on a
// QImage; tests use a recording canvas.
#pragma once

#include "state/state.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// A position between pixels, in pixel units: where a point falls before it is rounded.
struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

/// A point of a curve: the whole pixel the plot's pixels put it at, and where it falls
/// exactly (see shapePoint).
struct PixelPoint {
    Point pixel;
    PointF exact;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

/// A rectangle as (left, top, right, bottom); right and bottom are exclusive, as in the toolkit.
struct Rect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear };
enum class BrushStyle { Solid, Clear };

/// Raster operations of copyRect.
enum class CopyMode : std::uint32_t { SrcCopy = 0x00CC0020, MergeCopy = 0x00C000CA };

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void setPenColor(Color c) = 0;
    virtual void setPenWidth(int w) = 0;
    virtual void setPenStyle(PenStyle s) = 0;
    virtual void setBrushColor(Color c) = 0;
    virtual void setBrushStyle(BrushStyle s) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontColor(Color c) = 0;
    /// Text direction in tenths of a degree, counter-clockwise (900 is bottom-to-top).
    virtual void setFontOrientation(int tenths) = 0;

    virtual Color penColor() const = 0;
    virtual Color brushColor() const = 0;
    virtual int fontSize() const = 0;

    virtual void moveTo(int x, int y) = 0;
    /// Draws from the pen position to (x, y), excluding the end pixel, and moves there.
    virtual void lineTo(int x, int y) = 0;
    virtual Point penPos() const = 0;
    /// moveTo and lineTo for a curve's points. A canvas that draws finer than the plot's
    /// pixels (a larger picture, a vector file) draws at p.exact; any other draws at p.pixel.
    virtual void moveToExact(const PixelPoint& p) { moveTo(p.pixel.x, p.pixel.y); }
    virtual void lineToExact(const PixelPoint& p) { lineTo(p.pixel.x, p.pixel.y); }
    virtual void polyline(const std::vector<Point>& points) = 0;
    /// Filled with the brush, outlined with the pen.
    virtual void polygon(const std::vector<Point>& points) = 0;
    /// polygon through a figure's points, at their exact places where the canvas draws finer.
    virtual void polygonExact(const std::vector<PixelPoint>& points) {
        std::vector<Point> pixels;
        pixels.reserve(points.size());
        for (const PixelPoint& p : points)
            pixels.push_back(p.pixel);
        polygon(pixels);
    }
    /// Filled with the brush, outlined with the pen; right and bottom exclusive.
    virtual void rectangle(const Rect& r) = 0;
    /// Fills with the brush, no outline.
    virtual void fillRect(const Rect& r) = 0;
    virtual void ellipse(const Rect& r) = 0;
    virtual void setPixel(int x, int y, Color c) = 0;
    virtual Color pixel(int x, int y) const = 0;
    /// Text with its top-left corner at (x, y) (rotated about that corner), on the brush
    /// colour unless the brush is clear.
    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual int textWidth(const std::string& text) const = 0;
    virtual int textHeight(const std::string& text) const = 0;
    /// Copies src's rectangle from of the source canvas into this canvas's rectangle to (stretched).
    virtual void copyRect(const Rect& to, const Canvas& source, const Rect& from, CopyMode mode) = 0;
    /// Size of the surface in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
};

} // namespace ximo
