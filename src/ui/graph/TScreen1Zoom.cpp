// The graph window's view of the plane: the "&Zoom" menu, the wheel, left drags and keys,
// each a new world window set as "&Change Axes" sets it and the plot drawn again from its record.
#include "ui/graph/TScreen1.h"

#include "graph/drawn_replay.h"
#include "graph/readout.h"
#include "plot/plot_surface.h"
#include "plot/ticks.h"
#include "ui/qt/QImageView.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QRubberBand>

#include <cmath>

namespace ximo {

void TScreen1::createZoomMenu(QMenu* edit) {
    QMenu* zoom = addSubmenu(edit, "Zoom1", "&Zoom");
    QAction* in = addItem(zoom, "ZoomIn1", "Zoom &In", &TScreen1::ZoomIn1Click, "+");
    in->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    addItem(zoom, "ZoomOut1", "Zoom &Out", &TScreen1::ZoomOut1Click, "-");
    addItem(zoom, "ZoomBox1", "Zoom &Box", &TScreen1::ZoomBox1Click);
    addItem(zoom, "ZoomBack1", "&Back", &TScreen1::ZoomBack1Click, "Backspace");
    addItem(zoom, "ZoomHome1", "&Home", &TScreen1::ZoomHome1Click, "Home");
    addSeparator(zoom, "N6");
    addItem(zoom, "FitData1", "Fit &Data", &TScreen1::FitData1Click);
    addItem(zoom, "FitCurve1", "Fit &Curve", &TScreen1::FitCurve1Click);
    addSeparator(zoom, "N7");
    QAction* trace = addItem(zoom, "Trace1", "&Trace", &TScreen1::Trace1Click, "T");
    trace->setCheckable(true);
    m_box = new QRubberBand(QRubberBand::Rectangle, Image1);
    m_traceMarker = new QFrame(Image1);
    m_traceMarker->setObjectName("TraceMarker");
    m_traceMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_traceMarker->setStyleSheet("QFrame#TraceMarker { border: 2px solid black; border-radius: 5px; }");
    m_traceMarker->resize(11, 11);
    m_traceMarker->hide();
}

bool TScreen1::tracing() const {
    const QAction* trace = menuItem("Trace1");
    return trace != nullptr && trace->isChecked();
}

const DrawnEntry* TScreen1::tracedEntry() {
    const auto& entries = m_drawn.entries();
    if (!m_traced || *m_traced >= entries.size() || !traceable(entries[*m_traced])) {
        m_traced = previousTraceable(m_drawn, entries.size());
        m_tracePoint.reset();
    }
    return m_traced ? &entries[*m_traced] : nullptr;
}

void TScreen1::showTrace(const std::optional<TracePoint>& p) {
    m_tracePoint = p;
    const DrawnEntry* e = tracing() ? tracedEntry() : nullptr;
    if (e == nullptr || !p) {
        m_traceMarker->hide();
        if (tracing() && e == nullptr) m_statusPanel->setText("Nothing drawn to trace");
        return;
    }
    m_statusPanel->setText(QString::fromStdString(traceReadout(*e, *p)));
    const Point at = SHAPE(m_state, p->x, p->y);
    m_traceMarker->move(at.x - m_traceMarker->width() / 2, at.y - m_traceMarker->height() / 2);
    m_traceMarker->setVisible(p->defined);
    m_traceMarker->raise();
}

void TScreen1::Trace1Click() {
    m_traced.reset();
    if (!tracing()) {
        showTrace(std::nullopt);
        return;
    }
    // Where the pointer is, or the middle of the plot.
    QPoint at = Image1->mapFromGlobal(QCursor::pos());
    if (!Image1->rect().contains(at)) at = Image1->rect().center();
    const DrawnEntry* e = tracedEntry();
    showTrace(e ? traceNear(m_state, *e, at.x(), at.y()) : std::nullopt);
}

bool TScreen1::focusNextPrevChild(bool next) {
    if (!tracing() || !m_traced) return QMainWindow::focusNextPrevChild(next);
    // Tab moves trace to the curve drawn before, round to the most recent.
    const Point at = m_tracePoint ? SHAPE(m_state, m_tracePoint->x, m_tracePoint->y)
                                  : Point{m_image1.width() / 2, m_image1.height() / 2};
    m_traced = previousTraceable(m_drawn, *m_traced);
    const DrawnEntry* e = tracedEntry();
    showTrace(e ? traceNear(m_state, *e, at.x, at.y) : std::nullopt);
    return true;
}

void TScreen1::redrawFromRecord() {
    State& s = m_state;
    if (m_image1.isEmpty()) return;
    // The basins strip is pixels of its own, drawn for the window it was found in.
    m_basins = {};
    m_window.setBrushColor(s.PCOLOR);
    m_window.fillRect({0, 0, m_window.width(), m_window.height()});
    FRAME(s, PlotSurfaces{&m_window, nullptr, nullptr, nullptr, nullptr});
    m_window.setFontSize(s.FONTSIZE);
    replayPlot(s, m_drawn, m_image1, pictureDrawer(&m_openedPictures));
    // The replay leaves the canvas as the last drawing did; later drawings set what they need.
    m_image1.setPenColor(s.DCOLOR);
    if (tracing()) showTrace(m_tracePoint);
    repaintPictures();
}

void TScreen1::viewChanged() {
    // During a Draw the window shows once the Draw has stopped, and is saved then.
    if (!m_inDrawGraph && !m_state.DRAWING) saveAndMark();
}

bool TScreen1::showWorldWindow(const WorldWindow& w, bool remember) {
    State& s = m_state;
    if (!usableWindow(w)) return false;
    if (s.DRAWING) {
        // A paced Draw is cancelled rather than waited for: the curve is in the record already
        // and comes back whole, at full speed, in the new window as soon as the Draw stops.
        if (!m_inDrawGraph) return false;
        if (remember && !m_pendingWindow) m_zoom.push(worldWindowOf(s));
        m_pendingWindow = w;
        s.DRAWING = false;
        return true;
    }
    const WorldWindow left = worldWindowOf(s);
    if (!setWorldWindow(s, w, s.SEQUENCE, &m_drawn)) return false;
    if (remember) m_zoom.push(left);
    redrawFromRecord();
    return true;
}

void TScreen1::ZoomIn1Click() {
    showWorldWindow(zoomedAboutCentre(worldWindowOf(m_state), zoomInFactor));
    viewChanged();
}

void TScreen1::ZoomOut1Click() {
    showWorldWindow(zoomedAboutCentre(worldWindowOf(m_state), 1 / zoomInFactor));
    viewChanged();
}

void TScreen1::ZoomBox1Click() {
    m_boxArmed = true;
    Image1->setCursor(Qt::CrossCursor);
    m_statusPanel->setText("Drag a box on the plot");
}

void TScreen1::ZoomBack1Click() {
    if (m_state.DRAWING) return;
    if (const auto w = m_zoom.back()) {
        showWorldWindow(*w, false);
        viewChanged();
    }
}

void TScreen1::ZoomHome1Click() {
    if (worldWindowOf(m_state) == m_zoom.home()) return;
    showWorldWindow(m_zoom.home());
    viewChanged();
}

void TScreen1::FitData1Click() {
    if (const auto w = fitDataWindow(m_drawn)) {
        showWorldWindow(*w);
        viewChanged();
    } else {
        m_prompts.message("There are no data points on the plot to fit.");
    }
}

void TScreen1::FitCurve1Click() {
    if (const auto w = fitCurveWindow(m_state, m_drawn)) {
        showWorldWindow(*w);
        viewChanged();
    } else {
        m_prompts.message("There is no curve with values in this x range to fit.");
    }
}

void TScreen1::Image1Wheel(int x, int y, double steps) {
    const WorldPoint p = UNSHAPE(m_state, x, y);
    showWorldWindow(zoomedAbout(worldWindowOf(m_state), p.x, p.y, std::pow(zoomInFactor, steps)));
    viewChanged();
}

void TScreen1::panByPixels(int dx, int dy, bool remember) {
    showWorldWindow(pannedByPixels(m_state, dx, dy), remember);
}

void TScreen1::Image1MouseDown(int x, int y) {
    if (m_state.DRAWING) return;
    m_drag = {true, m_boxArmed, false, {x, y}, {x, y}};
    m_boxArmed = false;
    if (m_drag.box) {
        m_box->setGeometry(QRect(x, y, 1, 1));
        m_box->show();
    }
}

bool TScreen1::dragOverPlot(int x, int y) {
    if (!m_drag.active) return false;
    if (m_drag.box) {
        m_box->setGeometry(QRect(QPoint(m_drag.start.x, m_drag.start.y), QPoint(x, y)).normalized());
        return true;
    }
    if (x == m_drag.last.x && y == m_drag.last.y) return true;
    // The drag as a whole is one step of Back.
    if (!m_drag.moved) m_zoom.push(worldWindowOf(m_state));
    m_drag.moved = true;
    panByPixels(x - m_drag.last.x, y - m_drag.last.y, false);
    m_drag.last = {x, y};
    return true;
}

void TScreen1::Image1MouseUp(int x, int y) {
    if (!m_drag.active) return;
    const Drag drag = m_drag;
    m_drag = {};
    if (drag.box) {
        m_box->hide();
        Image1->unsetCursor();
        if (const auto w = boxWindow(m_state, drag.start, {x, y})) showWorldWindow(*w);
    } else if (drag.moved) {
        panByPixels(x - drag.last.x, y - drag.last.y, false);
    }
    if (drag.box || drag.moved) viewChanged();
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
    const int dx = std::max(1, m_image1.width() / 10), dy = std::max(1, m_image1.height() / 10);
    // The arrows move the view: the drawing goes the other way.
    if (tracing() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        if (const DrawnEntry* e = tracedEntry(); e && m_tracePoint)
            showTrace(traceStep(m_state, *e, *m_tracePoint, event->key() == Qt::Key_Right ? 1 : -1));
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        panByPixels(dx, 0, true);
        break;
    case Qt::Key_Right:
        panByPixels(-dx, 0, true);
        break;
    case Qt::Key_Up:
        panByPixels(0, dy, true);
        break;
    case Qt::Key_Down:
        panByPixels(0, -dy, true);
        break;
    default:
        QMainWindow::keyPressEvent(event);
        return;
    }
    viewChanged();
    event->accept();
}

} // namespace ximo
