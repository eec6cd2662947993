// A PrintSurface for core tests: a page of a chosen size whose texts and pictures are
// recorded with the page they landed on.
#pragma once

#include "graph/printing.h"

#include <string>
#include <vector>

namespace ximo::testing {

class RecordingPrintSurface : public PrintSurface {
  public:
    struct Text {
        int page;
        int x, y;
        std::string text;
        int fontSize;
        bool fixedPitch = false;
    };
    struct Picture {
        int page;
        Rect to;
        int width, height; // of the picture drawn
    };

    RecordingPrintSurface(int width, int height, int lineHeight)
        : m_width(width), m_height(height), m_line(lineHeight) {}

    std::vector<Text> texts;
    std::vector<Picture> pictures;
    int page = 0; // the page drawn on now
    std::vector<int> fontSizes;

    int pageWidth() const override { return m_width; }
    int pageHeight() const override { return m_height; }
    void setFont(int points, Color) override {
        m_fontSize = points;
        fontSizes.push_back(points);
        fixedPitch = false;
    }
    void setFixedPitchFont(int points, Color color) override {
        setFont(points, color);
        fixedPitch = true;
    }
    bool fixedPitch = false; // the font set last is the fixed-pitch one (kept with each text)
    int textHeight(const std::string&) const override { return m_line; }
    void textOut(int x, int y, const std::string& text) override {
        texts.push_back({page, x, y, text, m_fontSize, fixedPitch});
    }
    void stretchDraw(const Rect& to, const Canvas& picture) override {
        pictures.push_back({page, to, picture.width(), picture.height()});
    }
    void newPage() override { ++page; }

  private:
    int m_width, m_height, m_line;
    int m_fontSize = 0;
};

} // namespace ximo::testing
