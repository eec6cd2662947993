// What a lesson page asks of the graph window.
#include "ui/graph/ScreenLesson.h"

#include "calculus/calculus_plot.h"
#include "graph/drawn_replay.h"
#include "ui/graph/ScreenPictures.h"
#include "ui/graph/ScreenZoom.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QImageView.h"

#include <QApplication>
#include <QLabel>

#include <utility>

namespace ximo {

ScreenLesson::ScreenLesson(TScreen1& screen) : QObject(&screen), m_screen(screen) {}

void ScreenLesson::showPageCaptions() {
    m_screen.showTitle();
    m_screen.showHorizontalCaption();
    m_screen.zoom().setHome();
}

void ScreenLesson::showCurves(const DrawnRecord& record, const std::optional<IntegralLabels>& results,
                              OpenedPictures pictures) {
    TScreen1& w = m_screen;
    State& s = w.m_state;
    QPainterCanvas& image1 = w.m_image1;
    // A window just shown lays itself out first, as it does while Draw draws: the full
    // graph's captions are placed on its final size.
    QApplication::processEvents();
    // On a fresh canvas, as every replay starts: the tick marks take its first pen width.
    image1.restart(image1.width(), image1.height(), s.PCOLOR);
    OpenedPictures& opened = w.pictures().opened();
    opened = std::move(pictures);
    replayPlot(s, record, image1, pictureDrawer(&opened), &drawCalculusEntry);
    w.m_drawn = record;
    s.GRAPHDRAWN = !record.entries().empty();
    if (results) {
        w.Label19->setText(QString::fromStdString(results->Label19));
        w.Label3->setText(QString::fromStdString(results->Label3));
        w.Label5->setText(QString::fromStdString(results->Label5));
        w.Label6->setText(QString::fromStdString(results->Label6));
        w.Label7->setText(QString::fromStdString(results->Label7));
    }
    w.writeFunctionCaption();
    w.saveAndMark();
    w.Image1->update();
}

} // namespace ximo
