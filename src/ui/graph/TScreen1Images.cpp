// The graph window's pictures: composing the full graph, saving and opening image files,
// the clipboard and printing.
#include "ui/graph/TScreen1.h"

#include "files/file_status.h"
#include "graph/full_graph.h"
#include "graph/printing.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QImageView.h"
#include "ui/qt/QtPrintSurface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>

#include <cmath>
#include <filesystem>

namespace ximo {

void TScreen1::SAVETHEGRAPH() {
    const State& s = m_state;
    const int w = m_image1.width(), h = m_image1.height();
    if (w > 0 && h > 0) {
        m_lmap.resize(w + s.LMAPX, h + s.LMAPY);
        const FullGraphRects rects = composeFullGraph(s, m_lmap, m_image1, m_window);
        m_sourceRect = rects.SOURCERECT;
        m_destRect = rects.DESTRECT;
    }
    m_picmap.setImage(m_image1.image());
    m_picmap.setBrushColor(s.BCOLOR);
    m_picmap.setPenColor(s.DCOLOR);
    m_picmap.setFontColor(s.COLORFONT);
    m_picmap.setFontSize(16);
    QApplication::processEvents();
    repaintPictures();
}

void TScreen1::saveGraphImage(const QPainterCanvas& picture, int scale) {
    saveAndMark();
    const auto name = m_prompts.saveFileName("Save Graph as", saveGraphFilter, "");
    if (!name) {
        QApplication::processEvents();
        return;
    }
    if (m_image1.isEmpty()) {
        m_prompts.error(noImageMessage);
        return;
    }
    const ImageKind kind = imageKindOf(*name);
    FileStatus saved;
    if (kind == ImageKind::None)
        m_prompts.message(saveRefusedMessage);
    else if (isBitmapKind(kind) && scale == 1)
        saved = writeImage(picture.image(), *name, kind);
    else
        saved = writeGraph(shownGraph(),
                           {scale, !isBitmapKind(kind) || smoothSavedPictures(), &picture == &m_picmap},
                           *name, kind);
    if (!saved.ok) m_prompts.error(saved.reason);
    QApplication::processEvents();
}

bool TScreen1::smoothSavedPictures() const {
    const QAction* smooth = menuItem("SmoothSaved1");
    return smooth == nullptr || smooth->isChecked();
}

void TScreen1::IncludeAxisLabels1Click() {
    saveGraphImage(m_lmap);
}

void TScreen1::Onlyinsiderectangle1() {
    saveGraphImage(m_picmap);
}

void TScreen1::SavePrintResolution1Click() {
    // 288 dots per inch: three times the screen's 96, sharp on paper.
    saveGraphImage(m_lmap, 3);
}

ScreenGraph TScreen1::shownGraph() const {
    return {m_state, m_image1, m_drawn, m_window, &m_openedPictures};
}

void TScreen1::putOnPlot(const QImage& picture, const std::string& file) {
    // The plot is cleared only once the picture is in hand.
    ClearScreen1Click();
    m_image1.stretchDraw({0, 0, m_image1.width(), m_image1.height()}, picture);
    m_openedPictures = {{file, picture}};
    DrawnEntry opened;
    opened.kind = DrawnKind::Picture;
    opened.state = drawnStateOf(m_state);
    opened.picture = file;
    m_drawn.add(std::move(opened));
    saveAndMark();
    Image1->update();
}

void TScreen1::OpenGraph1Click() {
    const auto name = m_prompts.openFileName("Open Graph", openGraphFilter);
    if (!name) return;
    if (std::error_code ec; !std::filesystem::is_regular_file(*name, ec)) {
        m_prompts.error(missingFileMessage);
        return;
    }
    if (!isBitmapKind(imageKindOf(*name))) {
        m_prompts.message(openRefusedMessage);
        return;
    }
    QImage picture;
    if (const FileStatus read = readImage(*name, picture); !read.ok) {
        m_prompts.error(read.reason);
        return;
    }
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(*name, ec);
    putOnPlot(picture, ec ? *name : whole.lexically_normal().string());
}

QImage TScreen1::sharpPlot(qreal ratio) {
    if (m_state.DRAWING || m_image1.isEmpty()) return {};
    const int scale = int(std::ceil(ratio));
    const qint64 key = m_image1.image().cacheKey();
    if (key == m_sharpKey && scale == m_sharpScale) return m_sharp;
    // The record is drawn again only once the plot stands still: replaying a slider family of
    // a thousand curves on every step would take longer than the step. Meanwhile the screen
    // shows the plot's own pixels, enlarged. Repaints of an unchanged plot do not put it off.
    if (key != m_sharpWantedKey || scale != m_sharpWanted || !m_sharpTimer->isActive()) {
        m_sharpWantedKey = key;
        m_sharpWanted = scale;
        m_sharpTimer->start();
    }
    return {};
}

void TScreen1::makeSharpPlot() {
    if (m_state.DRAWING || m_image1.isEmpty() || m_sharpWanted < 1) return;
    const ScreenGraph g = shownGraph();
    // Never smoothed on the screen; drawn again only where the record gives the plot.
    m_sharp = replayable(g) ? graphBitmap(g, {m_sharpWanted, false, true}) : QImage();
    m_sharpKey = m_image1.image().cacheKey();
    m_sharpScale = m_sharpWanted;
    Image1->update();
}

void TScreen1::CopyGraph1Click() {
    saveAndMark();
    if (m_image1.isEmpty()) return;
    // The picture for programs that paste bitmaps, and the same plot as SVG for those that
    // paste it sharp at any size.
    auto* data = new QMimeData;
    data->setImageData(m_image1.image());
    data->setData("image/svg+xml", graphSvg(shownGraph(), true));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TScreen1::PasteGraph1Click() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QImage picture =
        data != nullptr && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    if (picture.isNull()) {
        m_prompts.message(notABitmapMessage);
        return;
    }
    putOnPlot(picture.convertToFormat(QImage::Format_RGB888), "");
}

void TScreen1::PrintGraph1Click() {
    saveAndMark();
    m_prompts.print([this](PrintSurface& page) {
        StatusBar1->hide();
        // Drawn again at the printer's resolution where the page is a painter's; otherwise the
        // screen's full graph is stretched over the same place.
        if (auto* printer = dynamic_cast<QtPrintSurface*>(&page))
            paintGraphOnPage(printer->painter(),
                             graphPrintRect(m_lmap.width(), m_lmap.height(), page.pageWidth()), shownGraph());
        else
            printGraph(page, m_lmap);
    });
    StatusBar1->show();
}

void TScreen1::PrinterSetUp1Click() {
    m_prompts.printerSetUp();
}

} // namespace ximo
