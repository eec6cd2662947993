// The main menu's picture, drawn through the Canvas like every plot.
#include "plot/title_picture.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace ximo {

namespace {

constexpr Color paper = 0xF0FBFF; // a warm white

// The curve over x from -5 to 5 across the frame, y from -5 to 5 up the frame.
template <class F> void drawCurve(Canvas& c, const Rect& frame, int cy, F f, Color colour) {
    const int w = frame.width() - 1;
    std::vector<Point> points;
    for (int i = 0; i <= w; ++i) {
        const double x = -5.0 + 10.0 * i / w;
        points.push_back(
            {frame.left + i, static_cast<int>(std::lround(cy - f(x) * (frame.height() - 1) / 10.0))});
    }
    c.setPenColor(colour);
    c.setPenWidth(2);
    c.polyline(points);
}

} // namespace

void drawTitlePicture(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.setBrushStyle(BrushStyle::Solid);
    c.setBrushColor(paper);
    c.fillRect({0, 0, w, h});
    const Rect frame{8, 8, w - 8, h - 8};
    c.setBrushStyle(BrushStyle::Clear);
    c.setPenStyle(PenStyle::Solid);
    c.setPenWidth(1);
    c.setPenColor(colors::blue);
    c.rectangle(frame);
    // The outline covers columns left .. right - 1; the axes end one pixel inside it.
    const int fw = frame.width() - 1, fh = frame.height() - 1;
    const int right = frame.left + fw - 1, bottom = frame.top + fh - 1;
    const int cx = frame.left + fw / 2;
    const int cy = frame.top + fh / 2;
    c.setPenStyle(PenStyle::DashDot);
    c.setPenColor(colors::fuchsia);
    c.moveTo(frame.left, cy);
    c.lineTo(right, cy);
    c.moveTo(cx, frame.top);
    c.lineTo(cx, bottom);
    c.setPenStyle(PenStyle::Solid);
    c.setPenColor(colors::blue);
    for (int i = 0; i <= 10; ++i) {
        const int x = frame.left + i * fw / 10;
        const int y = frame.top + i * fh / 10;
        c.moveTo(x, cy - 3);
        c.lineTo(x, cy + 3);
        c.moveTo(cx - 3, y);
        c.lineTo(cx + 3, y);
    }
    const double halfPi = std::numbers::pi / 2;
    drawCurve(
        c, frame, cy, [&](double x) { return x == 0 ? 3.0 : 3.0 * std::sin(halfPi * x) / (halfPi * x); },
        colors::blue);
    drawCurve(
        c, frame, cy, [](double x) { return x * x * x / 25.0 - x / 2.0; }, colors::green);
}

} // namespace ximo
