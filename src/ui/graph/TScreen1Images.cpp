// The graph window's pictures: composing the full graph, saving and opening image files,
// the clipboard and printing.
#include "ui/graph/TScreen1.h"

#include "graph/full_graph.h"
#include "graph/printing.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QImageView.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStatusBar>

#include <filesystem>
#include <variant>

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

void TScreen1::saveGraphImage(const QPainterCanvas& picture) {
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
    if (kind == ImageKind::None)
        m_prompts.message(saveRefusedMessage);
    else if (const std::string failure = writeImage(picture.image(), *name, kind); !failure.empty())
        m_prompts.error(failure);
    QApplication::processEvents();
}

void TScreen1::IncludeAxisLabels1Click() {
    saveGraphImage(m_lmap);
}

void TScreen1::Onlyinsiderectangle1() {
    saveGraphImage(m_picmap);
}

void TScreen1::putOnPlot(const QImage& picture) {
    // The plot is cleared only once the picture is in hand.
    ClearScreen1Click();
    m_image1.stretchDraw({0, 0, m_image1.width(), m_image1.height()}, picture);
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
    if (imageKindOf(*name) == ImageKind::None) {
        m_prompts.message(openRefusedMessage);
        return;
    }
    const std::variant<QImage, std::string> read = readImage(*name);
    if (const auto* why = std::get_if<std::string>(&read)) {
        m_prompts.error(*why);
        return;
    }
    putOnPlot(std::get<QImage>(read));
}

void TScreen1::CopyGraph1Click() {
    saveAndMark();
    if (!m_image1.isEmpty()) QGuiApplication::clipboard()->setImage(m_image1.image());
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
        printGraph(page, m_lmap);
    });
    StatusBar1->show();
}

void TScreen1::PrinterSetUp1Click() {
    m_prompts.printerSetUp();
}

} // namespace ximo
