// The worksheet of a lesson: per lesson page its title, graph (with its formula), note and results, laid out
// on paper pages with a header and page numbers. Positions are in points (1/72 inch) from
// the paper's top-left corner; the text is set in a monospaced font whose every character
// is charWidth ems wide, so the layout knows each line's width without a font system.
#pragma once

#include "lesson/lesson.h"

#include <cstddef>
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

/// What the sheet shows of a lesson.
struct SheetOptions {
    Paper paper = Paper::A4;
    bool answers = false;              // the results; otherwise lines to fill in
    std::size_t maxValueLines = 12;    // a value list is cut to this many lines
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

struct SheetPage {
    std::vector<SheetItem> items;
};

/// The results of one lesson page as the sheet uses them: sections of heading and lines.
struct SheetSection {
    std::string heading;
    std::vector<std::string> lines;
    bool cut = false; // more lines followed
};

/// The results of a page, the value list cut to maxValueLines; a formula that does not
/// parse ends them with a line that says so.
std::vector<SheetSection> sheetSections(const Page& page, std::size_t maxValueLines);

/// Lays the lesson out on paper pages. graphAspect is the height of a page's graph over its
/// width. Every text fits within the margins (long lines are wrapped, or cut for results);
/// a section or graph that would cross the bottom margin starts a new paper page.
std::vector<SheetPage> layOutWorksheet(const Lesson& lesson,
                                       const std::vector<std::vector<SheetSection>>& results,
                                       const SheetOptions& options, double graphAspect);

} // namespace ximo
