// What the lesson commands ask of the graph window beside its own commands.
#include "ui/graph/TScreen1.h"

#include "graph/drawn_replay.h"
#include "ui/qt/QImageView.h"

#include <QApplication>
#include <QLabel>

namespace ximo {

void TScreen1::showPageCaptions() {
    showTitle();
    showHorizontalCaption();
    m_zoom.start(worldWindowOf(m_state));
}

void TScreen1::showCurves(const DrawnRecord& record, const std::optional<IntegralLabels>& results,
                          OpenedPictures pictures) {
    // A window just shown lays itself out first, as it does while Draw draws: the full
    // graph's captions are placed on its final size.
    QApplication::processEvents();
    // On a fresh canvas, as every replay starts: the tick marks take its first pen width.
    m_image1.restart(m_image1.width(), m_image1.height(), m_state.PCOLOR);
    m_openedPictures = std::move(pictures);
    replayPlot(m_state, record, m_image1, pictureDrawer(&m_openedPictures));
    m_drawn = record;
    m_state.GRAPHDRAWN = !record.entries().empty();
    if (results) {
        Label19->setText(QString::fromStdString(results->Label19));
        Label3->setText(QString::fromStdString(results->Label3));
        Label5->setText(QString::fromStdString(results->Label5));
        Label6->setText(QString::fromStdString(results->Label6));
        Label7->setText(QString::fromStdString(results->Label7));
    }
    writeFunctionCaption();
    saveAndMark();
    Image1->update();
}

} // namespace ximo
