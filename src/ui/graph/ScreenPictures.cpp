// The graph window's pictures: saving and opening image files, the clipboard and printing.
#include "ui/graph/ScreenPictures.h"

#include "files/file_status.h"
#include "graph/full_graph.h"
#include "graph/printing.h"
#include "plot/drawn_record.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QGraphFiles.h"
#include "ui/qt/QImageFiles.h"
#include "ui/qt/QImageView.h"
#include "ui/qt/QtPrintSurface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>

namespace ximo {

namespace {
// The settings key of "Smooth Lines and Text".
const char* const smoothSavedKey = "graph/smoothSavedPictures";
} // namespace

ScreenPictures::ScreenPictures(TScreen1& screen) : QObject(&screen), m_screen(screen) {
    m_sharpTimer = new QTimer(this);
    m_sharpTimer->setSingleShot(true);
    m_sharpTimer->setInterval(100);
    connect(m_sharpTimer, &QTimer::timeout, this, &ScreenPictures::makeSharpPlot);
}

void ScreenPictures::addOpenItem(QMenu* file) {
    QAction* open = m_screen.addItem(file, "OpenGraph1", "&Open Graph", nullptr);
    connect(open, &QAction::triggered, this, &ScreenPictures::OpenGraph1Click);
}

void ScreenPictures::addSaveMenu(QMenu* file) {
    TScreen1& w = m_screen;
    QMenu* save = w.addSubmenu(file, "SaveGraph1", "S&ave Graph");
    auto item = [&](const char* name, const char* caption, void (ScreenPictures::*handler)()) {
        connect(w.addItem(save, name, caption, nullptr), &QAction::triggered, this, handler);
    };
    item("IncludeAxisLabels1", "&Save Full Graph", &ScreenPictures::IncludeAxisLabels1Click);
    item("SaveInsideRectangle", "S&ave Only Inside Rectangle", &ScreenPictures::Onlyinsiderectangle1);
    item("SavePrintResolution1", "Save at &Print Resolution", &ScreenPictures::SavePrintResolution1Click);
    w.addSeparator(save, "N6");
    // Pictures saved larger than the screen are smoothed unless the user turned it off; the
    // choice is kept between sessions.
    QAction* smooth = w.addItem(save, "SmoothSaved1", "S&mooth Lines and Text", nullptr);
    smooth->setCheckable(true);
    smooth->setChecked(QSettings().value(smoothSavedKey, true).toBool());
    connect(smooth, &QAction::toggled, this, [](bool on) { QSettings().setValue(smoothSavedKey, on); });
}

void ScreenPictures::addPrintItems(QMenu* file) {
    TScreen1& w = m_screen;
    connect(w.addItem(file, "PrintGraph1", "P&rint Graph", nullptr), &QAction::triggered, this,
            &ScreenPictures::PrintGraph1Click);
    connect(w.addItem(file, "PrinterSetUp1", "&Printer Set Up", nullptr), &QAction::triggered, this,
            &ScreenPictures::PrinterSetUp1Click);
}

void ScreenPictures::addClipboardItems(QMenu* edit) {
    TScreen1& w = m_screen;
    connect(w.addItem(edit, "CopyGraph1", "C&opy Graph", nullptr), &QAction::triggered, this,
            &ScreenPictures::CopyGraph1Click);
    connect(w.addItem(edit, "PasteGraph1", "&Paste Graph", nullptr), &QAction::triggered, this,
            &ScreenPictures::PasteGraph1Click);
}

void ScreenPictures::saveGraphImage(const QPainterCanvas& picture, int scale) {
    TScreen1& w = m_screen;
    w.saveAndMark();
    const auto name = w.m_prompts.saveFileName("Save Graph as", saveGraphFilter, "");
    if (!name) {
        QApplication::processEvents();
        return;
    }
    if (w.m_image1.isEmpty()) {
        w.m_prompts.error(noImageMessage);
        return;
    }
    const ImageKind kind = imageKindOf(*name);
    FileStatus saved;
    if (kind == ImageKind::None)
        w.m_prompts.message(saveRefusedMessage);
    else if (isBitmapKind(kind) && scale == 1)
        saved = writeImage(picture.image(), *name, kind);
    else
        saved = writeGraph(w.shownGraph(),
                           {scale, !isBitmapKind(kind) || smoothSavedPictures(), &picture == &w.m_picmap},
                           *name, kind);
    if (!saved.ok) w.m_prompts.error(saved.reason);
    QApplication::processEvents();
}

bool ScreenPictures::smoothSavedPictures() const {
    const QAction* smooth = m_screen.menuItem("SmoothSaved1");
    return smooth == nullptr || smooth->isChecked();
}

void ScreenPictures::IncludeAxisLabels1Click() {
    saveGraphImage(m_screen.m_lmap);
}

void ScreenPictures::Onlyinsiderectangle1() {
    saveGraphImage(m_screen.m_picmap);
}

void ScreenPictures::SavePrintResolution1Click() {
    // 288 dots per inch: three times the screen's 96, sharp on paper.
    saveGraphImage(m_screen.m_lmap, 3);
}

void ScreenPictures::putOnPlot(const QImage& picture, const std::string& file) {
    TScreen1& w = m_screen;
    QPainterCanvas& image1 = w.m_image1;
    // The plot is cleared only once the picture is in hand.
    w.ClearScreen1Click();
    image1.stretchDraw({0, 0, image1.width(), image1.height()}, picture);
    m_opened = {{file, picture}};
    DrawnEntry opened;
    opened.kind = DrawnKind::Picture;
    opened.state = drawnStateOf(w.m_state);
    opened.picture = file;
    w.m_drawn.add(std::move(opened));
    w.saveAndMark();
    w.Image1->update();
}

void ScreenPictures::OpenGraph1Click() {
    Prompts& prompts = m_screen.m_prompts;
    const auto name = prompts.openFileName("Open Graph", openGraphFilter);
    if (!name) return;
    if (std::error_code ec; !std::filesystem::is_regular_file(*name, ec)) {
        prompts.error(missingFileMessage);
        return;
    }
    if (!isBitmapKind(imageKindOf(*name))) {
        prompts.message(openRefusedMessage);
        return;
    }
    QImage picture;
    if (const FileStatus read = readImage(*name, picture); !read.ok) {
        prompts.error(read.reason);
        return;
    }
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(*name, ec);
    putOnPlot(picture, ec ? *name : whole.lexically_normal().string());
}

QImage ScreenPictures::sharpPlot(qreal ratio) {
    const QPainterCanvas& image1 = m_screen.m_image1;
    if (m_screen.m_state.DRAWING || image1.isEmpty()) return {};
    const int scale = int(std::ceil(ratio));
    const qint64 key = image1.image().cacheKey();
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

void ScreenPictures::makeSharpPlot() {
    const QPainterCanvas& image1 = m_screen.m_image1;
    if (m_screen.m_state.DRAWING || image1.isEmpty() || m_sharpWanted < 1) return;
    const ScreenGraph g = m_screen.shownGraph();
    // Never smoothed on the screen; drawn again only where the record gives the plot.
    m_sharp = replayable(g) ? graphBitmap(g, {m_sharpWanted, false, true}) : QImage();
    m_sharpKey = image1.image().cacheKey();
    m_sharpScale = m_sharpWanted;
    m_screen.Image1->update();
}

void ScreenPictures::CopyGraph1Click() {
    TScreen1& w = m_screen;
    w.saveAndMark();
    if (w.m_image1.isEmpty()) return;
    // The picture for programs that paste bitmaps, and the same plot as SVG for those that
    // paste it sharp at any size.
    auto* data = new QMimeData;
    data->setImageData(w.m_image1.image());
    data->setData("image/svg+xml", graphSvg(w.shownGraph(), true));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ScreenPictures::PasteGraph1Click() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QImage picture =
        data != nullptr && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
    if (picture.isNull()) {
        m_screen.m_prompts.message(notABitmapMessage);
        return;
    }
    putOnPlot(picture.convertToFormat(QImage::Format_RGB888), "");
}

void ScreenPictures::PrintGraph1Click() {
    TScreen1& w = m_screen;
    w.saveAndMark();
    w.m_prompts.print([&w](PrintSurface& page) {
        w.StatusBar1->hide();
        // Drawn again at the printer's resolution where the page is a painter's; otherwise the
        // screen's full graph is stretched over the same place.
        if (auto* printer = dynamic_cast<QtPrintSurface*>(&page))
            paintGraphOnPage(printer->painter(),
                             graphPrintRect(w.m_lmap.width(), w.m_lmap.height(), page.pageWidth()),
                             w.shownGraph());
        else
            printGraph(page, w.m_lmap);
    });
    w.StatusBar1->show();
}

void ScreenPictures::PrinterSetUp1Click() {
    m_screen.m_prompts.printerSetUp();
}

} // namespace ximo
