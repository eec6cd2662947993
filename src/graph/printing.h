// Printed pages without a printer: the page a printout draws on, and the layout of text
// lists (value lists, series list, data table) over as many pages as they need.
#pragma once

#include "plot/canvas.h"
#include "state/state.h"

#include <string>
#include <vector>

namespace ximo {

/// The printer's page as a printout sees it, in printer units (y grows downwards).
class PrintSurface {
  public:
    virtual ~PrintSurface() = default;
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    /// Font size in points and colour of the texts that follow.
    virtual void setFont(int points, Color color) = 0;
    /// The same in a fixed-pitch font, for texts whose columns must line up.
    virtual void setFixedPitchFont(int points, Color color) { setFont(points, color); }
    virtual int textHeight(const std::string& text) const = 0;
    /// Text with its top-left corner at (x, y).
    virtual void textOut(int x, int y, const std::string& text) = 0;
    /// Stretches a picture over the rectangle (right and bottom exclusive).
    virtual void stretchDraw(const Rect& to, const Canvas& picture) = 0;
    /// Ends the page and starts the next.
    virtual void newPage() = 0;
};

/// One printed text at a horizontal position.
struct PrintCell {
    int x = 0;
    std::string text;
};
/// One printed line: its cells.
using PrintRow = std::vector<PrintCell>;

/// A list to print: header lines on the first page only, then the lines, one line
/// height ("M") apart, continued on new pages.
struct TextPrintout {
    std::vector<PrintRow> header; // the first at (left, top), each further one a line lower
    std::vector<PrintRow> lines;  // each one line below the one before
    int top = 10;
    /// Where the first line of a new page goes: one line below the top margin (value
    /// lists, data table) or at the top margin itself (series list).
    bool restartOneLineDown = true;
    int fontSize = 10;
    Color color = colors::black;
    bool fixedPitch = false; // columns of the lines must line up on paper
};

/// Where one row of a printout goes.
struct PrintPlace {
    int page = 0; // 0 for the first page
    int y = 0;
};

/// Places the header and the lines on pages of pageHeight with lines lineHeight apart.
/// A line goes to a new page when it would not fit whole on the current one (its bottom
/// beyond pageHeight); every line is placed exactly once and in order. Returns the places
/// of the header rows followed by those of the lines.
std::vector<PrintPlace> layoutPrintout(const TextPrintout& printout, int lineHeight, int pageHeight);

/// Prints the printout on the surface with its font; the line height is the height of "M".
void printText(PrintSurface& page, const TextPrintout& printout);

/// Plain text lines at x = 10 as rows of a printout.
std::vector<PrintRow> printRows(const std::vector<std::string>& lines, int x = 10);

/// The printout of a value list: a title line and a rule of dashes above its lines, as the
/// function values and Newton-Raphson windows print them.
TextPrintout listPrintout(const std::string& title, int dashes, const std::vector<std::string>& lines);

/// The printout of the series list: its column header and a rule of 54 dashes on the first
/// page, continued pages starting at the top margin.
TextPrintout seriesPrintout(const std::vector<std::string>& lines);

/// The printed title and rule length of the function values list for a mode.
std::pair<std::string, int> funcListPrintHeader(char choice);
/// The printed title and rule length of the Newton-Raphson list.
std::pair<std::string, int> newtListPrintHeader();

/// Prints the full graph stretched over graphPrintRect of the page.
void printGraph(PrintSurface& page, const Canvas& lmap);

} // namespace ximo
