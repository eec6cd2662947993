// A lesson page's graph without a window: the pictures the graph window saves once it has
// opened the page, and the worksheet of a lesson as a PDF.
#pragma once

#include "files/file_status.h"
#include "lesson/lesson.h"
#include "lesson/worksheet.h"
#include "ui/qt/QOffscreenGraph.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QRectF;

namespace ximo {

/// A page drawn as the graph window shows it after opening it: the state after the drawing
/// and the window's surfaces with the record of what was drawn, from which its pictures are
/// saved, or painted again at any size.
struct LessonDrawing {
    State s;
    OffscreenGraph graph;
    bool formulaError = false;
    std::string formula;   // the formula that did not parse
    std::size_t curve = 0; // the curve it belongs to (from 1), 0 for the page's own
    WalkEnd walked;
    OpenedPictures pictures;                  // the pictures its curves name, as read
    std::vector<std::string> pictureProblems; // a line for each that could not be read
};

/// Draws the page on a window of the size in draw (only the size is read from it): its
/// curves again when it keeps them (with the pictures they name read from their files; one
/// that cannot be read is left out and told of), otherwise its data first in mode '4', then
/// its formula.
void drawLessonPage(const Page& page, const OffscreenDraw& draw, LessonDrawing& out);

/// Paints the drawing's full graph into box (in the painter's units) from its record, text
/// as text, curves as paths and opened pictures as pictures, at the painter's resolution; a
/// plot the record cannot give (a picture that was not read) is its screen picture stretched
/// over its place.
void paintLessonGraph(QPainter& painter, const QRectF& box, const LessonDrawing& drawing);

/// The graph of one page as the window shows it after opening it.
struct LessonGraph {
    QImage lmap;   // "Save Full Graph"
    QImage picmap; // "Save Only Inside Rectangle"
    bool formulaError = false;
    std::string formula;   // the formula that did not parse
    std::size_t curve = 0; // the curve it belongs to (from 1), 0 for the page's own
    WalkEnd walked;
    std::vector<std::string> pictureProblems; // the page's pictures that could not be read
};

/// The pictures of drawLessonPage.
LessonGraph drawLessonPage(const Page& page, const OffscreenDraw& draw);

/// Paints a lesson page's graph (by its index, from 0) into a box of a sheet page.
using SheetGraphPainter = std::function<void(QPainter& painter, const QRectF& box, std::size_t lessonPage)>;

/// Writes the worksheet laid out in sheet to path as a PDF through the atomic save, each
/// graph painted by paintGraph.
FileStatus writeWorksheetPdf(const std::string& path, const std::vector<SheetPage>& sheet,
                             const SheetGraphPainter& paintGraph, Paper paper);

/// The whole worksheet of a lesson: every page's graph drawn on the graph window's usual
/// size and painted at the PDF's resolution, its results and the layout, written to path as
/// a PDF. A page's picture that cannot be read is left out, with a line in `problems`
/// ("page 2: the picture ...") when given.
FileStatus writeWorksheet(const Lesson& lesson, const SheetOptions& options, const std::string& path,
                          std::vector<std::string>* problems = nullptr);

} // namespace ximo
