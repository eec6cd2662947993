// The graph window's pictures: composing the full graph, saving and opening image files,
// the clipboard and printing.
#include "ui/graph/TScreen1.h"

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
    std::string failure;
    if (kind == ImageKind::None)
        m_prompts.message(saveRefusedMessage);
    else if (isBitmapKind(kind) && scale == 1)
        failure = writeImage(picture.image(), *name, kind).reason;
    else
        failure = writeGraph({m_state, m_image1, m_drawn, m_window},
                             {scale, !isBitmapKind(kind) || smoothSavedPictures(), &picture == &m_picmap},
                             *name, kind);
    if (!failure.empty()) m_prompts.error(failure);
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

void TScreen1::putOnPlot(const QImage& picture) {
    // The plot is cleared only once the picture is in hand.
    ClearScreen1Click();
    m_image1.stretchDraw({0, 0, m_image1.width(), m_image1.height()}, picture);
    m_openedPicture = picture;
    DrawnEntry opened;
    opened.kind = DrawnKind::Picture;
    opened.state = drawnStateOf(m_state);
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
    putOnPlot(picture);
}

QImage TScreen1::sharpPlot(qreal ratio) {
    if (m_state.DRAWING || m_image1.isEmpty()) return {};
    const int scale = int(std::ceil(ratio));
    const qint64 key = m_image1.image().cacheKey();
    if (key != m_sharpKey || scale != m_sharpScale) {
        const ScreenGraph g{m_state, m_image1, m_drawn, m_window};
        // Never smoothed on the screen; drawn again only where the record gives the plot.
        m_sharp = replayable(g) ? graphBitmap(g, {scale, false, true}) : QImage();
        m_sharpKey = key;
        m_sharpScale = scale;
    }
    return m_sharp;
}

void TScreen1::CopyGraph1Click() {
    saveAndMark();
    if (m_image1.isEmpty()) return;
    // The picture for programs that paste bitmaps, and the same plot as SVG for those that
    // paste it sharp at any size.
    auto* data = new QMimeData;
    data->setImageData(m_image1.image());
    data->setData("image/svg+xml", graphSvg({m_state, m_image1, m_drawn, m_window}, true));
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
    putOnPlot(picture.convertToFormat(QImage::Format_RGB888));
}

void TScreen1::PrintGraph1Click() {
    saveAndMark();
    m_prompts.print([this](PrintSurface& page) {
        StatusBar1->hide();
        // Drawn again at the printer's resolution where the page is a painter's; otherwise the
        // screen's full graph is stretched over the same place.
        if (auto* printer = dynamic_cast<QtPrintSurface*>(&page))
            paintGraphOnPage(printer->painter(),
                             graphPrintRect(m_lmap.width(), m_lmap.height(), page.pageWidth()),
                             {m_state, m_image1, m_drawn, m_window});
        else
            printGraph(page, m_lmap);
    });
    StatusBar1->show();
}

void TScreen1::PrinterSetUp1Click() {
    m_prompts.printerSetUp();
}

} // namespace ximo
