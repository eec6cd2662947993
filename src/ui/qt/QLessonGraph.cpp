// Lesson pages drawn offscreen, and the worksheet painted on a PDF.
#include "ui/qt/QLessonGraph.h"

#include "codecs/csv_reader.h"
#include "files/atomic_save.h"
#include "lesson/worksheet.h"

#include <QBuffer>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace ximo {

LessonGraph drawLessonPage(const Page& page, const OffscreenDraw& size) {
    State s;
    applyPage(page, s, 0, 0);
    CsvReader csv;
    DataTable table(s, csv);
    applyPageData(page, table, "lesson");
    OffscreenDraw draw;
    draw.windowWidth = size.windowWidth;
    draw.windowHeight = size.windowHeight;
    draw.data = page.CHOICE == '4' && table.THEREISDATA ? &table : nullptr;
    draw.drawFormula = page.CHOICE != '4' || page.SFUNC != "0";
    if (page.sequence && (page.CHOICE == '1' || page.CHOICE == '4')) draw.sequence = page.sequenceOptions;
    Evaluator ev(s);
    OffscreenGraph graph;
    LessonGraph out;
    out.walked = drawOffscreenGraph(s, ev, draw, graph);
    if (s.FUNCERROR) {
        out.formulaError = true;
        out.formula = page.CHOICE == '3' ? s.XFUNC + " ; " + s.YFUNC : s.SFUNC;
    }
    out.lmap = graph.lmap.image();
    out.picmap = graph.picmap.image();
    return out;
}

std::optional<std::string> writeWorksheetPdf(const std::string& path, const std::vector<SheetPage>& sheet,
                                             const std::vector<QImage>& graphs, Paper paper) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // One unit a point: the layout's coordinates are the painter's.
        pdf.setResolution(72);
        pdf.setCreator("Ximo");
        pdf.setTitle("Worksheet");
        QPainter painter;
        if (!painter.begin(&pdf)) return "cannot start the PDF";
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QFont font("DejaVu Sans Mono");
        font.setStyleHint(QFont::Monospace);
        for (std::size_t p = 0; p < sheet.size(); ++p) {
            if (p > 0) pdf.newPage();
            for (const SheetItem& item : sheet[p].items) {
                switch (item.kind) {
                case SheetItem::Kind::Text:
                    font.setPointSizeF(item.size);
                    font.setBold(item.bold);
                    painter.setFont(font);
                    painter.setPen(Qt::black);
                    painter.drawText(QPointF(item.x, item.y), QString::fromStdString(item.text));
                    break;
                case SheetItem::Kind::Rule:
                    painter.setPen(QPen(Qt::gray, 0.5));
                    painter.drawLine(QPointF(item.x, item.y), QPointF(item.x + item.width, item.y));
                    break;
                case SheetItem::Kind::Graph:
                    if (item.lessonPage < graphs.size() && !graphs[item.lessonPage].isNull())
                        painter.drawImage(QRectF(item.x, item.y, item.width, item.height),
                                          graphs[item.lessonPage]);
                    break;
                }
            }
        }
        painter.end();
    }
    if (const FileStatus saved =
            saveFileAtomically(path, std::string_view(buffer.data().constData(), buffer.data().size()));
        !saved.ok)
        return saved.reason;
    return std::nullopt;
}

std::optional<std::string> writeWorksheet(const Lesson& lesson, const SheetOptions& options,
                                          const std::string& path) {
    std::vector<QImage> graphs;
    std::vector<std::vector<SheetSection>> results;
    for (const Page& page : lesson.pages) {
        graphs.push_back(drawLessonPage(page, OffscreenDraw{}).lmap);
        results.push_back(sheetSections(page, options.maxValueLines));
    }
    const double aspect = graphs.empty() || graphs.front().width() == 0
                              ? 0.75
                              : double(graphs.front().height()) / graphs.front().width();
    return writeWorksheetPdf(path, layOutWorksheet(lesson, results, options, aspect), graphs, options.paper);
}

} // namespace ximo
