// The data plot: one text symbol per readable row, then the joining pass.
#include "datatable/data_plot.h"

#include "plot/plot_surface.h"
#include "plot/primitives.h"
#include "state/state.h"

#include <cmath>
#include <limits>

namespace ximo {
namespace {

// Draws one data column against another as text symbols and, with JOINANS, a line through them.
// PLOTIT reads the cells row by row while it draws, pumping the host so that the plot can be
// cancelled. dataPlotPoints and drawDataPoints split that work into reading and drawing; a NaN
// pair keeps the place of an unreadable row, so the line breaks where PLOTIT would break it.
struct Symbol {
    const char* text;
    int fontSize; // the size it is drawn at
    double lift;  // share of the text height it is raised by
};

/// The symbols of SYMBOLTYPE 1..4: "o", "+", "x", ".".
const Symbol* symbolFor(std::int32_t type) {
    static constexpr Symbol symbols[] = {{"o", 12, 0.4}, {"+", 12, 0.35}, {"x", 12, 0.35}, {".", 14, 0.65}};
    // Type 3 picks symbols[2], the "x". For a type outside 1 to 4 the null makes drawSymbol draw
    // nothing, while the joining pass still runs.
    return type >= 1 && type <= 4 ? &symbols[type - 1] : nullptr;
}

bool readPoint(DataTable& table, std::int32_t cx, std::int32_t cy, std::int32_t r, double& x, double& y) {
    // Column 0 holds headers and the grid does not check its column index, so the range is tested
    // before any read.
    auto inGrid = [](std::int32_t c) { return c >= 1 && c <= maxDataColumn; };
    if (!inGrid(cx) || !inGrid(cy)) return false;
    // Both cells are read, as the table always does, before deciding.
    const bool xOk = table.cellValue(cx, r, x);
    const bool yOk = table.cellValue(cy, r, y);
    return xOk && yOk;
}

void drawSymbol(const State& s, Canvas& image1, const Symbol* symbol, double x, double y) {
    image1.setFontColor(s.COLORFONT);
    image1.setFontSize(14);
    const Point p = SHAPE(s, x, y);
    if (symbol) {
        // Measured while the font is still 14, so the offsets are shares of that size: a height of
        // 20 with lift 0.4 raises the symbol by 8.
        const auto h = image1.textHeight(symbol->text);
        const auto w = image1.textWidth(symbol->text);
        const auto dx = static_cast<int>(roundHalfEven(0.2 * w));
        const auto dy = static_cast<int>(roundHalfEven(symbol->lift * h));
        image1.setFontSize(symbol->fontSize);
        image1.textOut(p.x - dx, p.y - dy, symbol->text);
        image1.setFontSize(14);
    }
}

bool cancelled(State& s, PlotHost& host) {
    if (host.pump()) return false;
    s.DRAWING = true;
    return true;
}

} // namespace

bool PLOTIT(DataTable& table, Canvas& image1, PlotHost& host, std::int32_t cx, std::int32_t cy) {
    State& s = table.state();
    s.DRAWING = true;
    // Taken once, so both passes cover the same rows even if LASTROW changes while the host is
    // pumped.
    const std::int32_t rows = table.LASTROW;
    const Symbol* symbol = symbolFor(s.SYMBOLTYPE);
    for (std::int32_t r = 1; r <= rows; ++r) {
        if (cancelled(s, host)) return false;
        double x = 0, y = 0;
        if (!readPoint(table, cx, cy, r, x, y)) continue;
        drawSymbol(s, image1, symbol, x, y);
        DELAY(host, s.DRAWSPEED);
    }
    if (s.JOINANS && rows >= 1) {
        double x = 0, y = 0;
        // open means that the previous row was readable; row 1 has none before it, so it can only
        // place a starting point.
        bool open = readPoint(table, cx, cy, 1, x, y);
        if (open) PLOTPOINT(s, image1, x, y);
        for (std::int32_t r = 2; r <= rows; ++r) {
            if (cancelled(s, host)) return false;
            if (!readPoint(table, cx, cy, r, x, y)) {
                open = false;
                continue;
            }
            // If only row 3 of 5 is unreadable, row 2 is joined to row 1, row 4 starts afresh and
            // row 5 is joined to row 4.
            if (open)
                SKETCH(s, image1, host, x, y);
            else
                PLOTPOINT(s, image1, x, y);
            open = true;
        }
    }
    s.DRAWING = false;
    return true;
}

std::vector<std::pair<double, double>> dataPlotPoints(DataTable& table, std::int32_t cx, std::int32_t cy) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::pair<double, double>> points;
    for (std::int32_t r = 1; r <= table.LASTROW; ++r) {
        double x = 0, y = 0;
        points.emplace_back(readPoint(table, cx, cy, r, x, y) ? std::pair(x, y) : std::pair(nan, nan));
    }
    return points;
}

void drawDataPoints(State& s, Canvas& image1, PlotHost& host,
                    const std::vector<std::pair<double, double>>& points) {
    const Symbol* symbol = symbolFor(s.SYMBOLTYPE);
    // Testing x is enough, as dataPlotPoints puts NaN in both halves for an unreadable row.
    auto readable = [](const std::pair<double, double>& p) { return !std::isnan(p.first); };
    for (const auto& p : points)
        if (readable(p)) drawSymbol(s, image1, symbol, p.first, p.second);
    if (!s.JOINANS) return;
    bool open = false;
    for (const auto& p : points) {
        if (!readable(p)) {
            open = false;
            continue;
        }
        if (open)
            SKETCH(s, image1, host, p.first, p.second);
        else
            PLOTPOINT(s, image1, p.first, p.second);
        open = true;
    }
}

} // namespace ximo
