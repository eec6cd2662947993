// Page layout of printed lists and the printed graph.
#include "graph/printing.h"

#include "graph/full_graph.h"

namespace ximo {

// Lays text lists out over pages, draws them on a PrintSurface, and stretches the full graph onto
// a page. The list builders only fill a TextPrintout. printText then sets the font, measures the
// line height with it, lets layoutPrintout compute every place in advance, and draws row after row
// against those places. Places of header rows come first and those of the lines after them, so
// both functions have to go through the printout in that same order.
std::vector<PrintPlace> layoutPrintout(const TextPrintout& printout, int lineHeight, int pageHeight) {
    std::vector<PrintPlace> places;
    places.reserve(printout.header.size() + printout.lines.size());
    int y = printout.top;
    for (std::size_t i = 0; i < printout.header.size(); ++i) {
        if (i > 0) y += lineHeight;
        places.push_back({0, y});
    }
    const int restart = printout.top + (printout.restartOneLineDown ? lineHeight : 0);
    int page = 0;
    for (std::size_t i = 0; i < printout.lines.size(); ++i) {
        y += lineHeight;
        // A line that would reach past the bottom would be cut; it starts the next page.
        // A page no taller than the restart line still takes one line each.
        if (y + lineHeight > pageHeight && y > restart) {
            ++page;
            y = restart;
        }
        places.push_back({page, y});
    }
    return places;
}

void printText(PrintSurface& page, const TextPrintout& printout) {
    auto setFont = [&] {
        if (printout.fixedPitch)
            page.setFixedPitchFont(printout.fontSize, printout.color);
        else
            page.setFont(printout.fontSize, printout.color);
    };
    // The font has to be set before textHeight is asked, because the height of "M" decides the
    // whole layout.
    setFont();
    const int lineHeight = page.textHeight("M");
    const std::vector<PrintPlace> places = layoutPrintout(printout, lineHeight, page.pageHeight());
    int current = 0;
    std::size_t k = 0;
    auto draw = [&](const PrintRow& row) {
        const PrintPlace& at = places[k++];
        while (current < at.page) {
            page.newPage();
            // Sets the font again for each page, so the rows do not rely on the surface keeping it
            // across newPage.
            setFont();
            ++current;
        }
        for (const PrintCell& cell : row)
            page.textOut(cell.x, at.y, cell.text);
    };
    for (const PrintRow& row : printout.header)
        draw(row);
    for (const PrintRow& row : printout.lines)
        draw(row);
}

std::vector<PrintRow> printRows(const std::vector<std::string>& lines, int x) {
    std::vector<PrintRow> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines)
        rows.push_back({{x, line}});
    return rows;
}

TextPrintout listPrintout(const std::string& title, int dashes, const std::vector<std::string>& lines) {
    TextPrintout p;
    p.header = {{{10, title}}, {{10, std::string(static_cast<std::size_t>(dashes), '-')}}};
    p.lines = printRows(lines);
    return p;
}

TextPrintout seriesPrintout(const std::vector<std::string>& lines) {
    TextPrintout p = listPrintout("        k            a(k)              Sum          ", 54, lines);
    p.restartOneLineDown = false;
    return p;
}

std::pair<std::string, int> funcListPrintHeader(char choice) {
    switch (choice) {
    case modes::polar:
        return {"         t           R(t)", 35};
    case modes::parametric:
        return {"         t           X            Y", 46};
    default:
        return {"         x           F(x)", 35};
    }
}

std::pair<std::string, int> newtListPrintHeader() {
    return {"      n           X(n)                 F(X(n))", 48};
}

void printGraph(PrintSurface& page, const Canvas& lmap) {
    page.stretchDraw(graphPrintRect(lmap.width(), lmap.height(), page.pageWidth()), lmap);
}

} // namespace ximo
