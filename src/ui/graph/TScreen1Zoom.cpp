// The graph window laid out again for its size, and the plot drawn again from its record; the
// view of the plane itself is ScreenZoom's.
#include "ui/graph/TScreen1.h"

#include "calculus/calculus_plot.h"
#include "graph/drawn_replay.h"
#include "plot/plot_surface.h"
#include "ui/graph/ScreenCalculus.h"
#include "ui/graph/ScreenPictures.h"
#include "ui/graph/ScreenZoom.h"
#include "ui/qt/QImageView.h"

#include <QKeyEvent>
#include <QLayout>
#include <QResizeEvent>

#include <algorithm>

namespace ximo {

void TScreen1::redrawFromRecord() {
    State& s = m_state;
    if (m_image1.isEmpty()) return;
    // The basins strip is pixels of its own, drawn for the window it was found in.
    m_basins = {};
    m_window.setBrushColor(s.PCOLOR);
    m_window.fillRect({0, 0, m_window.width(), m_window.height()});
    FRAME(s, PlotSurfaces{&m_window, nullptr, nullptr, nullptr, nullptr});
    m_window.setFontSize(s.FONTSIZE);
    replayPlot(s, m_drawn, m_image1, pictureDrawer(&m_pictures->opened()), &drawCalculusEntry);
    paintCaptionStrip(); // the y numbers of the new window may need more room
    // The replay leaves the canvas as the last drawing did; later drawings set what they need.
    m_image1.setPenColor(s.DCOLOR);
    m_view->plotRedrawn();
    repaintPictures();
}

void TScreen1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Before the first showing there is no plot to lay out; FormShow lays it out then.
    if (!isVisible() || m_image1.isEmpty()) return;
    if (m_state.DRAWING) {
        m_layoutPending = true;
        return;
    }
    layOutForSize();
}

void TScreen1::layOutForSize() {
    m_layoutPending = false;
    // The client's own size lags behind the window's until its layout runs.
    if (QLayout* l = layout()) l->activate();
    SECOND(m_state, width(), height());
    const QSize client = m_client->size();
    m_window.resize(std::max(1, client.width()), std::max(1, client.height()), m_state.PCOLOR, screenRatio());
    layOutImage1(m_state.PCOLOR);
    paintCaptionStrip();
    placeControls();
    redrawFromRecord();
    SAVETHEGRAPH();
}

void TScreen1::keyPressEvent(QKeyEvent* event) {
    if (m_calculus->keyPressed(*event) || m_view->keyPressed(*event))
        event->accept();
    else
        QMainWindow::keyPressEvent(event);
}

bool TScreen1::focusNextPrevChild(bool next) {
    // Tab while tracing moves trace to the curve drawn before.
    return m_view->traceCurveBefore() || QMainWindow::focusNextPrevChild(next);
}

} // namespace ximo
