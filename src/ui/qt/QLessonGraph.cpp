// Lesson pages drawn offscreen, and the worksheet painted on a PDF.
#include "ui/qt/QLessonGraph.h"

#include "codecs/csv_reader.h"
#include "files/atomic_save.h"
#include "graph/mode_curve.h"
#include "lesson/worksheet.h"
#include "ui/qt/QDeviceCanvas.h"
#include "ui/qt/QGraphFiles.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <optional>

namespace ximo {

// Fills `out` from scratch for one page, so the same LessonDrawing can serve page after page. The
// order matters: the page sets the state, its data fills the table, and then the choice is made
// between replaying kept curves and drawing afresh. What stays in `out` (state, surfaces, record,
// pictures) is what paintLessonGraph later paints from.
void drawLessonPage(const Page& page, const OffscreenDraw& size, LessonDrawing& out) {
    State& s = out.s;
    s = State();
    applyPage(page, s, 0, 0);
    // The full graph captions only the parameters the page's formulas read.
    s.PAR = captionedParameters(page);
    CsvReader csv;
    DataTable table(s, csv);
    // Runs before THEREISDATA is tested below; an empty table leaves draw.data null and nothing is
    // plotted from it.
    applyPageData(page, table, "lesson");
    OffscreenDraw draw;
    draw.windowWidth = size.windowWidth;
    draw.windowHeight = size.windowHeight;
    // Declared out here because draw.replay points to it until drawOffscreenGraph returns.
    DrawnRecord curves;
    out.pictures.clear();
    out.pictureProblems.clear();
    if (page.curves) {
        curves = recordOf(*page.curves);
        draw.replay = &curves;
        PicturesRead read = readPictures(page.curves->entries);
        // Moved into `out`, not kept local: the record names these pictures, and they are needed
        // again whenever the graph is repainted.
        out.pictures = std::move(read.pictures);
        out.pictureProblems = std::move(read.problems);
        draw.pictures = &out.pictures;
    } else {
        draw.data = page.CHOICE == '4' && table.THEREISDATA ? &table : nullptr;
        // In mode '4' a formula of "0" means data alone. With SFUNC "0", mode '4' skips the
        // formula while mode '1' still draws it.
        draw.drawFormula = page.CHOICE != '4' || page.SFUNC != "0";
        if (page.CHOICE == '1' || page.CHOICE == '4') draw.sequence = sequenceOptions(page);
    }
    Evaluator ev(s);
    // A fresh graph also empties the record. Data plots are appended to it, so a reused one would
    // carry the previous page's entries along.
    out.graph = OffscreenGraph();
    out.walked = drawOffscreenGraph(s, ev, draw, out.graph);
    out.formulaError = false;
    out.formula.clear();
    out.curve = 0;
    if (page.curves) {
        if (const auto fault = unparsedCurveFormula(*page.curves)) {
            out.formulaError = true;
            out.formula = fault->formula;
            out.curve = fault->curve;
        }
    } else if (s.FUNCERROR) {
        out.formulaError = true;
        // Mode '3' has two formulas, so both are reported in one string; `curve` stays 0 for the
        // page's own formula.
        out.formula = page.CHOICE == '3' ? s.XFUNC + " ; " + s.YFUNC : s.SFUNC;
    }
}

// Keeps the two bitmaps and the report, and drops the state and record, so this result cannot be
// repainted at another size.
LessonGraph drawLessonPage(const Page& page, const OffscreenDraw& size) {
    const auto drawing = std::make_unique<LessonDrawing>();
    drawLessonPage(page, size, *drawing);
    LessonGraph out;
    out.walked = drawing->walked;
    out.formulaError = drawing->formulaError;
    out.formula = drawing->formula;
    out.curve = drawing->curve;
    out.pictureProblems = drawing->pictureProblems;
    out.lmap = drawing->graph.lmap.image();
    out.picmap = drawing->graph.picmap.image();
    return out;
}

// The scale comes from the width alone: a graph 800 by 600 in a box 400 wide is painted at 0.5 and
// takes 300 in height, whatever the box's height. The box must therefore have the graph's shape.
void paintLessonGraph(QPainter& painter, const QRectF& box, const LessonDrawing& drawing) {
    const ScreenGraph g{drawing.s, drawing.graph.image1, drawing.graph.drawn, drawing.graph.window,
                        &drawing.pictures};
    const QSize size = graphPictureSize(g, false);
    // Also keeps the division by size.width() below from meeting zero.
    if (size.isEmpty() || box.width() <= 0) return;
    painter.save();
    painter.translate(box.topLeft());
    {
        // The inner scope ends the canvas before the painter's state is restored.
        QDeviceCanvas canvas(painter, size.width(), size.height(), box.width() / size.width(), true);
        paintGraph(g, canvas, false);
    }
    painter.restore();
}

// Builds the whole PDF in memory and saves it at the end, so a painter that cannot start leaves
// the file at path untouched. Here paintGraph is the caller's callback and hides the function of
// that name used above.
FileStatus writeWorksheetPdf(const std::string& path, const std::vector<SheetPage>& sheet,
                             const SheetGraphPainter& paintGraph, Paper paper) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4));
        // Without margins the painter's origin is the corner of the paper.
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // One unit a point: the layout's coordinates are the painter's.
        pdf.setResolution(72);
        pdf.setCreator("Ximo");
        pdf.setTitle("Worksheet");
        QPainter painter;
        if (!painter.begin(&pdf)) return FileStatus::failure("cannot start the PDF");
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font("DejaVu Sans Mono");
        font.setStyleHint(QFont::Monospace);
        for (std::size_t p = 0; p < sheet.size(); ++p) {
            // The writer starts on its first page, so three sheet pages need two calls.
            if (p > 0) pdf.newPage();
            for (const SheetItem& item : sheet[p].items) {
                switch (item.kind) {
                case SheetItem::Kind::Text:
                    font.setPointSizeF(item.size);
                    font.setBold(item.bold);
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    // With a point, drawText takes item.y as the baseline, not the top of the
                    // text.
                    painter.drawText(QPointF(item.x, item.y), QString::fromStdString(item.text));
                    break;
                case SheetItem::Kind::Rule:
                    painter.setPen(QPen(Qt::gray, 0.5));
                    painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y));
                    break;
                case SheetItem::Kind::Graph: {
                    const QRectF box(item.x, item.y, item.width, item.height);
                    paintGraph(painter, box, item.lessonPage);
                    // Pen and brush are set after the callback, which may change them, and the
                    // frame goes over the graph's edge.
                    painter.setPen(QPen(Qt::black, 0.75));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(box);
                    break;
                }
                }
            }
        }
        // Ending the painter completes the document; the buffer is read only after that.
        painter.end();
    }
    return saveFileAtomically(path, std::string_view(buffer.data().constData(), buffer.data().size()));
}

FileStatus writeWorksheet(const Lesson& lesson, const SheetOptions& options, const std::string& path,
                          std::vector<std::string>* problems) {
    std::vector<std::vector<SheetSection>> results;
    for (const Page& page : lesson.pages)
        results.push_back(sheetSections(page, options.maxValueLines));
    // One page's surfaces at a time: each graph is drawn when the sheet reaches it (the
    // layout puts them in lesson order, and gives each box its own page's shape).
    auto drawing = std::make_unique<LessonDrawing>();
    // Empty at first, so it differs from page 0 too and the first graph gets drawn. Consecutive
    // boxes of one page share a drawing and report its problems once.
    std::optional<std::size_t> drawn;
    OffscreenDraw size;
    size.windowWidth = sheetWindowWidth;
    size.windowHeight = sheetWindowHeight;
    const SheetGraphPainter paint = [&](QPainter& painter, const QRectF& box, std::size_t page) {
        // An index past the lesson paints nothing; the box still gets its frame.
        if (page >= lesson.pages.size()) return;
        if (page != drawn) {
            drawLessonPage(lesson.pages[page], size, *drawing);
            drawn = page;
            if (problems != nullptr)
                for (const std::string& problem : drawing->pictureProblems)
                    problems->push_back("page " + std::to_string(page + 1) + ": " + problem);
        }
        paintLessonGraph(painter, box, *drawing);
    };
    return writeWorksheetPdf(path, layOutWorksheet(lesson, results, options), paint, options.paper);
}

} // namespace ximo
