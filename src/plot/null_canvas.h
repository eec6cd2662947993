// A Canvas that keeps its settings and pen position but draws nothing: for the batch
// commands, which only need the value lines, and for benchmarks.
#pragma once

#include "plot/canvas.h"

namespace ximo {

class NullCanvas : public Canvas {
  public:
    // The size is only reported back by width() and height(); no call here clips to it, so the
    // default 0 by 0 canvas still tracks the pen anywhere.
    NullCanvas(int width = 0, int height = 0) : m_width(width), m_height(height) {}

    void setPenColor(Color c) override { m_pen = c; }
    // Pen width and the styles have no getter in this class, so they are dropped, while both
    // colours and the font size are stored to be read back.
    void setPenWidth(int) override {}
    void setPenStyle(PenStyle) override {}
    void setBrushColor(Color c) override { m_brush = c; }
    void setBrushStyle(BrushStyle) override {}
    void setFontSize(int points) override { m_fontSize = points; }
    void setFontColor(Color) override {}
    void setFontOrientation(int) override {}
    Color penColor() const override { return m_pen; }
    Color brushColor() const override { return m_brush; }
    int fontSize() const override { return m_fontSize; }
    void moveTo(int x, int y) override { m_pos = {x, y}; }
    // Moves the pen exactly as moveTo does, so penPos() stays right after a chain of segments
    // though none is drawn.
    void lineTo(int x, int y) override { m_pos = {x, y}; }
    Point penPos() const override { return m_pos; }
    void polyline(const std::vector<Point>&) override {}
    void polygon(const std::vector<Point>&) override {}
    void rectangle(const Rect&) override {}
    void fillRect(const Rect&) override {}
    void ellipse(const Rect&) override {}
    void setPixel(int, int, Color) override {}
    // Reads 0 everywhere, even after setPixel or fillRect, so drawn content cannot be tested here.
    Color pixel(int, int) const override { return 0; }
    void textOut(int, int, const std::string&) override {}
    // Eight pixels per byte whatever the font size: "abc" gives 24, and a UTF-8 character of two
    // bytes counts 16.
    int textWidth(const std::string& text) const override { return static_cast<int>(text.size()) * 8; }
    int textHeight(const std::string&) const override { return 16; }
    void copyRect(const Rect&, const Canvas&, const Rect&, CopyMode) override {}
    int width() const override { return m_width; }
    int height() const override { return m_height; }

  private:
    int m_width, m_height;
    Color m_pen = 0, m_brush = 0xFFFFFF;
    int m_fontSize = 10;
    Point m_pos;
};

} // namespace ximo
