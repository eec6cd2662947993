// The worksheet of a lesson: a heading with the lesson's title, class and date and a line for
// the student's name, then per lesson page its heading, graph, note, value table, results and
// questions, laid out on paper pages with a header and page numbers. Positions are in points
// (1/72 inch) from the paper's top-left corner; the text is set in a monospaced font whose
// every character is charWidth ems wide, so the layout knows each line's width without a font
// system. The students' copy and the answers take the same room, so their pages break alike.
#pragma once

#include "lesson/lesson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ximo {

enum class Paper { A4, Letter };

/// The paper's size in points: A4 595 x 842, Letter 612 x 792.
struct PaperSize {
    double width = 0, height = 0;
};
PaperSize paperSize(Paper paper);

/// Width of one character of the worksheet's monospaced font, in ems.
constexpr double charWidth = 0.6;

/// The graph window's size the sheet's graphs are drawn for, in pixels.
constexpr std::int32_t sheetWindowWidth = 995;
constexpr std::int32_t sheetWindowHeight = 587;

/// What the sheet shows of a lesson.
struct SheetOptions {
    Paper paper = Paper::A4;
    bool answers = false;              // the results and answers; otherwise room to fill in
    std::size_t maxValueLines = 12;    // a section of results is cut to this many lines
    std::string heading = "Worksheet"; // the header's left text
};

/// One thing on a sheet page.
struct SheetItem {
    enum class Kind { Text, Graph, Rule };
    Kind kind = Kind::Text;
    double x = 0, y = 0;          // Text: the baseline's start; Graph, Rule: the top-left corner
    double width = 0, height = 0; // Graph: the box the picture fits into; Rule: the line's length
    double size = 0;              // Text: font size in points
    bool bold = false;
    std::string text;
    std::size_t lessonPage = 0; // Graph: which page's graph, from 0
};

/// The room an item takes on the paper: a text from its ascent to its descent, a rule its line.
struct SheetBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
SheetBox itemBox(const SheetItem& item);

struct SheetPage {
    std::vector<SheetItem> items;
};

/// The results of one lesson page as the sheet uses them: sections of heading and lines.
struct SheetSection {
    std::string heading;
    std::vector<std::string> lines;
    bool cut = false;          // more lines followed
    std::string columns;       // column headings over the lines (a value table), or empty
    std::size_t keepChars = 0; // a value table: the characters of each line the students' copy keeps
};

/// The value table of a page: x (or t) and the formula's values at the rows the page chooses,
/// or at `rows` values spread evenly over the domain (t range), with column headings. Empty
/// lines for a page without a formula to tabulate (data without one).
SheetSection sheetValueTable(const Page& page, std::size_t rows);

/// The results of a page: its value table, then the results of its window after the value
/// list (each section cut to maxValueLines lines), each heading saying what was computed; a
/// formula that does not parse ends them with a line that says so.
std::vector<SheetSection> sheetSections(const Page& page, std::size_t maxValueLines);

/// A page's heading on the sheet: its number and title, or its formula when it has no title.
std::string sheetPageHeading(const Page& page, std::size_t index);

/// The height over the width of a page's full graph as the sheet draws it.
double sheetGraphAspect(const Page& page);

/// Lays the lesson out on paper pages. Every item stays within the margins (long lines are
/// wrapped, or cut for results) and no two overlap; a block (a section, a question with its
/// answer lines, a graph) that would cross the bottom margin starts a new paper page.
std::vector<SheetPage> layOutWorksheet(const Lesson& lesson,
                                       const std::vector<std::vector<SheetSection>>& results,
                                       const SheetOptions& options);

} // namespace ximo
