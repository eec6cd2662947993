// A lesson page's graph without a window: the pictures the graph window saves once it has
// opened the page, and the worksheet of a lesson as a PDF.
#pragma once

#include "lesson/lesson.h"
#include "lesson/worksheet.h"
#include "ui/qt/QOffscreenGraph.h"

#include <QImage>

#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// The graph of one page as the window shows it after opening it.
struct LessonGraph {
    QImage lmap;   // "Save Full Graph"
    QImage picmap; // "Save Only Inside Rectangle"
    bool formulaError = false;
    std::string formula; // the formula that did not parse
    WalkEnd walked;
};

/// Draws the page (its data first in mode '4', then its formula) on a window of the size in
/// draw (only the size is read from it).
LessonGraph drawLessonPage(const Page& page, const OffscreenDraw& draw);

/// Writes the worksheet laid out in sheet to path as a PDF through the atomic save, each
/// page's graph from graphs (by lesson page). Returns the reason when it failed.
std::optional<std::string> writeWorksheetPdf(const std::string& path, const std::vector<SheetPage>& sheet,
                                             const std::vector<QImage>& graphs, Paper paper);

/// The whole worksheet of a lesson: every page's graph on the graph window's usual size, its
/// results and the layout, written to path as a PDF. Returns the reason when it failed.
std::optional<std::string> writeWorksheet(const Lesson& lesson, const SheetOptions& options,
                                          const std::string& path);

} // namespace ximo
