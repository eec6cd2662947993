// A Canvas for core tests: records every drawing call with the pen, brush and font it
// was made with, and paints lines, rectangles, polygons and pixels into a small raster
// (one pixel wide lines, clipped to the raster) so tests can look at the picture too.
#pragma once

#include "plot/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ximo::testing {

// Every drawing override first logs the call through record, which copies the current pen, brush
// and font settings into an Op, and then paints with paintLine, fill, fillPolygon or put. The
// setters leave no entry of their own; their effect shows in the entries that follow. Text and
// ellipses reach only the log, so a test finds them in ops and not among the pixels. All painting
// ends in put, which drops whatever falls outside the raster, so a canvas of 0 by 0 still logs
// everything.
class RecordingCanvas : public Canvas {
  public:
    enum class Kind {
        MoveTo,
        LineTo,
        Polyline,
        Polygon,
        Rectangle,
        FillRect,
        Ellipse,
        SetPixel,
        TextOut,
        CopyRect
    };

    /// One drawing call and the canvas settings it was made with.
    struct Op {
        Kind kind;
        // SetPixel and TextOut store their one position here, CopyRect the left top and right
        // bottom corners of its source; Rectangle, FillRect and Ellipse leave it empty.
        std::vector<Point> points; // MoveTo/LineTo: from and to; Polyline/Polygon: the points
        Rect rect{};               // Rectangle, FillRect, Ellipse, CopyRect (destination)
        std::string text;          // TextOut
        Color pen = 0;
        int penWidth = 1;
        PenStyle penStyle = PenStyle::Solid;
        Color brush = 0;
        BrushStyle brushStyle = BrushStyle::Solid;
        int fontSize = 10;
        Color fontColor = 0;
        int fontOrientation = 0;
    };

    /// A canvas of the given size, filled with background (0 by 0 keeps no raster).
    explicit RecordingCanvas(int width = 0, int height = 0, Color background = 0xFFFFFF)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(std::max(width, 0)) *
                                                         static_cast<std::size_t>(std::max(height, 0)),
                                                     background) {}

    std::vector<Op> ops;

    // ---- queries for tests
    /// Every call of the given kind.
    std::vector<Op> opsOf(Kind k) const {
        std::vector<Op> out;
        for (const auto& op : ops)
            if (op.kind == k) out.push_back(op);
        return out;
    }
    /// The drawn segments (LineTo calls) whose ends differ.
    std::vector<Op> segments() const {
        // Only LineTo entries count, so the edges of polylines, polygons and rectangles are not
        // among the segments.
        std::vector<Op> out;
        for (const auto& op : ops)
            if (op.kind == Kind::LineTo && !(op.points[0] == op.points[1])) out.push_back(op);
        return out;
    }
    /// The texts written, in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& op : ops)
            if (op.kind == Kind::TextOut) out.push_back(op.text);
        return out;
    }
    /// How many raster pixels have colour c.
    std::size_t countPixels(Color c) const {
        return static_cast<std::size_t>(std::count(m_pixels.begin(), m_pixels.end(), c));
    }
    // Empties the log alone: the raster, the settings and the pen position stay as they are.
    void clearOps() { ops.clear(); }

    // ---- Canvas
    void setPenColor(Color c) override { m_pen = c; }
    void setPenWidth(int w) override { m_penWidth = w; }
    void setPenStyle(PenStyle s) override { m_penStyle = s; }
    void setBrushColor(Color c) override { m_brush = c; }
    void setBrushStyle(BrushStyle s) override { m_brushStyle = s; }
    void setFontSize(int points) override { m_fontSize = points; }
    void setFontColor(Color c) override { m_fontColor = c; }
    void setFontOrientation(int tenths) override { m_orientation = tenths; }
    Color penColor() const override { return m_pen; }
    Color brushColor() const override { return m_brush; }
    int fontSize() const override { return m_fontSize; }

    void moveTo(int x, int y) override {
        record(Kind::MoveTo, {m_pos, {x, y}});
        m_pos = {x, y};
    }
    void lineTo(int x, int y) override {
        // Logged before m_pos moves, since the entry and the painted line both need the old
        // position as their start.
        record(Kind::LineTo, {m_pos, {x, y}});
        if (m_penStyle != PenStyle::Clear) paintLine(m_pos, {x, y}, m_pen);
        m_pos = {x, y};
    }
    Point penPos() const override { return m_pos; }
    void polyline(const std::vector<Point>& points) override {
        record(Kind::Polyline, points);
        for (std::size_t i = 1; i < points.size(); ++i)
            paintLine(points[i - 1], points[i], m_pen);
    }
    void polygon(const std::vector<Point>& points) override {
        record(Kind::Polygon, points);
        // The fill goes first so that the outline stays visible on top of it.
        if (m_brushStyle == BrushStyle::Solid) fillPolygon(points, m_brush);
        for (std::size_t i = 0; i < points.size(); ++i)
            paintLine(points[i], points[(i + 1) % points.size()], m_pen);
    }
    void rectangle(const Rect& r) override {
        record(Kind::Rectangle, {}, r);
        // Right and bottom are exclusive: with left 2 and right 5 the columns 2, 3 and 4 are
        // covered. The four sides run round in one direction, so the end pixel that paintLine
        // leaves out of one side is the first pixel of the next.
        if (m_brushStyle == BrushStyle::Solid) fill(r, m_brush);
        paintLine({r.left, r.top}, {r.right - 1, r.top}, m_pen);
        paintLine({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, m_pen);
        paintLine({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, m_pen);
        paintLine({r.left, r.bottom - 1}, {r.left, r.top}, m_pen);
    }
    void fillRect(const Rect& r) override {
        record(Kind::FillRect, {}, r);
        fill(r, m_brush);
    }
    void ellipse(const Rect& r) override { record(Kind::Ellipse, {}, r); }
    void setPixel(int x, int y, Color c) override {
        // The entry keeps the pen colour, not c; the colour of the pixel itself can be read only
        // from the raster.
        record(Kind::SetPixel, {{x, y}});
        put(x, y, c);
    }
    Color pixel(int x, int y) const override {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
        return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                        static_cast<std::size_t>(x)];
    }
    void textOut(int x, int y, const std::string& text) override {
        // The reference points into ops and holds only until the next entry is added, so the text
        // is filled in at once.
        Op& op = record(Kind::TextOut, {{x, y}});
        op.text = text;
    }
    /// A fixed-pitch font: 0.6 of the point size per character, 1.25 of it in height.
    int textWidth(const std::string& text) const override {
        // The width of one character is cut to a whole number before it is multiplied in effect:
        // size 9 gives 54 / 10 = 5, so four characters measure 20. Bytes are counted, not letters.
        return static_cast<int>(text.size()) * (m_fontSize * 6 / 10);
    }
    int textHeight(const std::string&) const override { return m_fontSize * 5 / 4; }
    void copyRect(const Rect& to, const Canvas& source, const Rect& from, CopyMode) override {
        // The source corners go into points and the destination into rect. The copy mode is
        // neither logged nor applied.
        record(Kind::CopyRect, {{from.left, from.top}, {from.right, from.bottom}}, to);
        // Nothing is scaled: the smaller of the two sizes is copied, starting at the left top
        // corner of each.
        for (int y = 0; y < std::min(to.height(), from.height()); ++y)
            for (int x = 0; x < std::min(to.width(), from.width()); ++x)
                put(to.left + x, to.top + y, source.pixel(from.left + x, from.top + y));
    }
    int width() const override { return m_width; }
    int height() const override { return m_height; }

  private:
    Op& record(Kind k, std::vector<Point> points, Rect r = {}) {
        // The values are matched to the fields of Op by position, so a field added or moved there
        // must be added or moved here too.
        ops.push_back({k,
                       std::move(points),
                       r,
                       {},
                       m_pen,
                       m_penWidth,
                       m_penStyle,
                       m_brush,
                       m_brushStyle,
                       m_fontSize,
                       m_fontColor,
                       m_orientation});
        return ops.back();
    }
    void put(int x, int y, Color c) {
        // Tested before the casts below, which would turn a negative coordinate into a huge index.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                 static_cast<std::size_t>(x)] = c;
    }
    void fill(const Rect& r, Color c) {
        // The bounds are cut to the raster before the loops start, so a huge rectangle costs no
        // more than the raster, and one with its sides swapped paints nothing.
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, m_height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, m_width); ++x)
                put(x, y, c);
    }
    // Paints the line from a towards b, b excluded, clipped to the raster first so that
    // far-away ends (the mapping pins them near 2^31) cost nothing.
    void paintLine(Point a, Point b, Color c) {
        if (m_width <= 0 || m_height <= 0 || a == b) return;
        double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
        if (!clip(x0, y0, x1, y1)) return;
        // When b lies beyond the margin, the clipped end is not b, so the rule that b is left out
        // does not apply to it.
        const bool endInside = b.x >= -1 && b.y >= -1 && b.x <= m_width && b.y <= m_height;
        long ix = std::lround(x0), iy = std::lround(y0), ex = std::lround(x1), ey = std::lround(y1);
        const long dx = std::labs(ex - ix), dy = -std::labs(ey - iy);
        const long sx = ix < ex ? 1 : -1, sy = iy < ey ? 1 : -1;
        // Bresenham's algorithm with dy kept negative. From (0, 0) to (3, 1), err starts at 3 - 1
        // = 2 and the pixels (0, 0), (1, 0) and (2, 1) are painted; (3, 1) is the excluded end.
        long err = dx + dy;
        for (;;) {
            if (ix == ex && iy == ey) {
                if (!endInside) put(static_cast<int>(ix), static_cast<int>(iy), c);
                break;
            }
            put(static_cast<int>(ix), static_cast<int>(iy), c);
            // Taken once for both tests, so that the change of err in the first cannot sway the
            // second; when both pass, the step is diagonal.
            const long e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                ix += sx;
            }
            if (e2 <= dx) {
                err += dx;
                iy += sy;
            }
        }
    }
    // Liang-Barsky clipping to the raster (with a margin of one pixel).
    bool clip(double& x0, double& y0, double& x1, double& y1) const {
        const double xmin = -1, ymin = -1, xmax = m_width, ymax = m_height;
        double t0 = 0, t1 = 1;
        const double dx = x1 - x0, dy = y1 - y0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - xmin, xmax - x0, y0 - ymin, ymax - y0};
        for (int i = 0; i < 4; ++i) {
            // The line runs parallel to this side, so it is either wholly outside or not limited
            // by it; this also avoids a division by zero.
            if (p[i] == 0) {
                if (q[i] < 0) return false;
            } else {
                const double t = q[i] / p[i];
                // A negative p means the line enters across this side, a positive one that it
                // leaves. In a raster 10 wide, a level line from x = -11 to 9 has p = -20 and q =
                // -10 at the left, so t0 becomes 0.5 and the start moves to x = -1.
                if (p[i] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
            }
        }
        if (t0 > t1) return false;
        // Both new ends are worked out from the old start, so none may be assigned before all four
        // are known.
        const double nx0 = x0 + t0 * dx, ny0 = y0 + t0 * dy, nx1 = x0 + t1 * dx, ny1 = y0 + t1 * dy;
        x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
        return true;
    }
    void fillPolygon(const std::vector<Point>& pts, Color c) {
        if (pts.size() < 3 || m_width <= 0) return;
        for (int y = 0; y < m_height; ++y) {
            std::vector<double> xs;
            // Rows are sampled at pixel centres, which never meet a whole-numbered corner, so no
            // corner is counted twice.
            const double sy = y + 0.5;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const Point a = pts[i], b = pts[(i + 1) % pts.size()];
                // Skips edges that do not cross this row, level ones among them, which would
                // divide by zero below.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                xs.push_back(a.x + (sy - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y));
            }
            std::sort(xs.begin(), xs.end());
            // A closed outline crosses a row an even number of times; the sorted crossings pair up
            // as entry and exit, so areas covered twice stay unfilled.
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
                const double from = std::max(xs[i], -1.0), to = std::min(xs[i + 1], double(m_width));
                // Paints the pixels whose centres lie in the span: from 2 to 5 gives x = 2, 3 and
                // 4. The limits set above keep the cast and the loop small for far-away corners.
                for (int x = static_cast<int>(std::ceil(from - 0.5)); x + 0.5 <= to; ++x)
                    put(x, y, c);
            }
        }
    }

    int m_width, m_height;
    std::vector<Color> m_pixels;
    Color m_pen = 0, m_brush = 0xFFFFFF, m_fontColor = 0;
    int m_penWidth = 1, m_fontSize = 10, m_orientation = 0;
    PenStyle m_penStyle = PenStyle::Solid;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    // Only moveTo and lineTo change this; the other drawing calls leave the pen where it was.
    Point m_pos;
};

} // namespace ximo::testing
