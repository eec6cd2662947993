// The graph window's view of the plane and trace.
#include "ui/graph/ScreenZoom.h"

#include "graph/marked_points.h"
#include "plot/plot_surface.h"
#include "sound/spoken.h"
#include "ui/graph/ScreenSound.h"
#include "ui/graph/TScreen1.h"
#include "ui/qt/QAnnounce.h"
#include "ui/qt/QImageView.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QRect>
#include <QRubberBand>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ximo {

// Moves the graph window's view of the plane and runs trace along the drawn curves. Menu commands,
// wheel, mouse and keys each work out a new world window and hand it to showWorldWindow, which
// checks it, puts it in the state and redraws from the record, or leaves it pending when a Draw
// has to stop first. viewChanged then saves the settled view. For trace, tracedEntry picks the
// curve and showTrace passes the point to the marker, readout, sound and spoken text. createMenu
// has to run before the commands, as it makes the actions, the box and the marker they use.
ScreenZoom::ScreenZoom(TScreen1& screen) : QObject(&screen), m_screen(screen) {}

void ScreenZoom::createMenu(QMenu* edit) {
    TScreen1& w = m_screen;
    QMenu* zoom = w.addSubmenu(edit, "Zoom1", "&Zoom");
    auto item = [&](const char* name, const char* caption, void (ScreenZoom::*handler)(),
                    const char* shortcut = nullptr) {
        QAction* action = w.addItem(zoom, name, caption, nullptr, shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QAction* in = item("ZoomIn1", "Zoom &In", &ScreenZoom::ZoomIn1Click, "+");
    // setShortcuts replaces the "+" given above, so Plus is listed again beside Equal, which
    // shares its key on many keyboards and needs no Shift.
    in->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    item("ZoomOut1", "Zoom &Out", &ScreenZoom::ZoomOut1Click, "-");
    item("ZoomBox1", "Zoom Bo&x", &ScreenZoom::ZoomBox1Click);
    item("ZoomBack1", "&Back", &ScreenZoom::ZoomBack1Click, "Backspace");
    item("ZoomHome1", "&Home", &ScreenZoom::ZoomHome1Click, "Home");
    w.addSeparator(zoom, "N6");
    item("FitData1", "Fit &Data", &ScreenZoom::FitData1Click);
    item("FitCurve1", "Fit &Curve", &ScreenZoom::FitCurve1Click);
    w.addSeparator(zoom, "N7");
    m_trace = item("Trace1", "&Trace", &ScreenZoom::Trace1Click, "T");
    m_trace->setCheckable(true);
    m_screen.m_sound->createMenu(zoom);
    // The box and the marker are children of Image1, so their positions are plot pixels, the same
    // as those of the mouse.
    m_box = new QRubberBand(QRubberBand::Rectangle, w.Image1);
    m_traceMarker = new QFrame(w.Image1);
    m_traceMarker->setObjectName("TraceMarker");
    // Without this the marker would take the mouse events that fall on it, right where trace
    // follows the pointer.
    m_traceMarker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_traceMarker->setStyleSheet("QFrame#TraceMarker { border: 2px solid black; border-radius: 5px; }");
    m_traceMarker->resize(11, 11);
    m_traceMarker->hide();
}

void ScreenZoom::setHome() {
    m_zoom.start(worldWindowOf(m_screen.m_state));
}

// The exchange empties the member, so a pending window is handed out once.
std::optional<WorldWindow> ScreenZoom::takePendingWindow() {
    return std::exchange(m_pendingWindow, std::nullopt);
}

// Trace itself stays switched on. Only its curve and point are dropped, since the index would mean
// another entry once the record is filled again.
void ScreenZoom::plotCleared() {
    m_screen.m_sound->quiet();
    m_traced.reset();
    m_tracePoint.reset();
    m_traceMarker->hide();
}

void ScreenZoom::plotRedrawn() {
    if (tracing()) showTrace(m_tracePoint);
}

// The menu item's check mark is the only flag of trace; before createMenu there is no item and the
// answer is false.
bool ScreenZoom::tracing() const {
    return m_trace != nullptr && m_trace->isChecked();
}

// The curve is kept as an index and checked at each use, because the record can change in between.
// If the index no longer fits, the search starts from the end of the record and the old point,
// which belonged to another curve, is dropped.
const DrawnEntry* ScreenZoom::tracedEntry() {
    const DrawnRecord& drawn = m_screen.m_drawn;
    const auto& entries = drawn.entries();
    if (!m_traced || *m_traced >= entries.size() || !traceable(entries[*m_traced])) {
        m_traced = previousTraceable(drawn, entries.size());
        m_tracePoint.reset();
    }
    return m_traced ? &entries[*m_traced] : nullptr;
}

void ScreenZoom::showTrace(const std::optional<TracePoint>& p) {
    m_tracePoint = p;
    // p can be m_tracePoint itself, as when plotRedrawn calls. If tracedEntry then has to choose
    // another curve it empties the point, so p may be tested only after this line.
    const DrawnEntry* e = tracing() ? tracedEntry() : nullptr;
    // Told before the early return, so the tone also stops when trace ends or loses its curve.
    m_screen.m_sound->traced(e, p);
    if (e == nullptr || !p) {
        m_traceMarker->hide();
        if (tracing() && e == nullptr) {
            m_screen.showReadout("Nothing drawn to trace");
            announce(m_screen.Image1, QStringLiteral("Nothing drawn to trace"));
        }
        return;
    }
    const int digits = m_screen.m_state.view.readoutDigits;
    m_screen.showReadout(QString::fromStdString(traceName(*e) + ":" + traceReadout(*e, *p, digits)));
    m_screen.describe();
    announce(m_screen.Image1, QString::fromStdString(spokenTrace(*e, *p)));
    const Point at = SHAPE(m_screen.m_state, p->x, p->y);
    // Centres the marker: at 11 pixels wide, half is 5, so a point at pixel (100, 60) puts its
    // corner at (95, 55).
    m_traceMarker->move(at.x - m_traceMarker->width() / 2, at.y - m_traceMarker->height() / 2);
    // A point where the curve is undefined still gets its readout, but no marker.
    m_traceMarker->setVisible(p->defined);
    m_traceMarker->raise();
}

void ScreenZoom::startTrace() {
    if (tracing()) return;
    m_trace->setChecked(true);
    // setChecked does not emit triggered, so the handler is called by hand.
    Trace1Click();
}

void ScreenZoom::Trace1Click() {
    // Forgetting the curve makes tracedEntry choose afresh, from the end of the record.
    m_traced.reset();
    if (!tracing()) {
        showTrace(std::nullopt);
        return;
    }
    // Where the pointer is, or the middle of the plot.
    const QImageView* plot = m_screen.Image1;
    QPoint at = plot->mapFromGlobal(QCursor::pos());
    if (!plot->rect().contains(at)) at = plot->rect().center();
    const DrawnEntry* e = tracedEntry();
    showTrace(e ? traceNear(m_screen.m_state, *e, at.x(), at.y()) : std::nullopt);
}

bool ScreenZoom::traceTo(int x, int y) {
    if (!tracing()) return false;
    const DrawnEntry* e = tracedEntry();
    constexpr int snapRadius = 6;
    const std::optional<MarkedPoint> mark =
        e ? nearestMark(m_screen.m_state, m_screen.m_drawn, x, y, snapRadius) : std::nullopt;
    if (!mark) {
        showTrace(e ? traceNear(m_screen.m_state, *e, x, y) : std::nullopt);
        return true;
    }
    showTrace(TracePoint{mark->x, mark->x, mark->y});
    QLabel* readout = m_screen.m_statusPanel;
    // showTrace has just written the readout, and the kind of the mark is added to that text, so
    // this has to come after it.
    readout->setText(
        readout->text() + " (" +
        QString::fromUtf8(markKindName(mark->kind).data(), qsizetype(markKindName(mark->kind).size())) + ")");
    return true;
}

bool ScreenZoom::traceCurveBefore() {
    if (!tracing() || !m_traced) return false;
    const QPainterCanvas& image1 = m_screen.m_image1;
    // Taken before the curve changes, because tracedEntry may empty m_tracePoint. The next curve
    // is then traced near the same pixel; after the last one found, tracedEntry starts again from
    // the end of the record.
    const Point at = m_tracePoint ? SHAPE(m_screen.m_state, m_tracePoint->x, m_tracePoint->y)
                                  : Point{image1.width() / 2, image1.height() / 2};
    m_traced = previousTraceable(m_screen.m_drawn, *m_traced);
    const DrawnEntry* e = tracedEntry();
    showTrace(e ? traceNear(m_screen.m_state, *e, at.x, at.y) : std::nullopt);
    return true;
}

void ScreenZoom::viewChanged() {
    // During a Draw the window shows once the Draw has stopped, and is saved then.
    if (!m_screen.m_inDrawGraph && !m_screen.m_state.DRAWING) m_screen.saveAndMark();
}

bool ScreenZoom::showWorldWindow(const WorldWindow& w, bool remember) {
    State& s = m_screen.m_state;
    if (!usableWindow(w)) {
        // Say why nothing happens: further in, neighbouring pixels would read the same numbers.
        if (std::isfinite(w.MAXX - w.MINX) && std::isfinite(w.MAXY - w.MINY))
            m_screen.showReadout("Zoomed in as far as the numbers can tell pixels apart");
        return false;
    }
    if (s.DRAWING) {
        // A paced Draw is cancelled rather than waited for: the curve is in the record already
        // and comes back whole, at full speed, in the new window as soon as the Draw stops.
        if (!m_screen.m_inDrawGraph) return false;
        // The state still holds the window being left. With a window already pending it was pushed
        // before, and Back would get it twice.
        if (remember && !m_pendingWindow) m_zoom.push(worldWindowOf(s));
        m_pendingWindow = w;
        s.DRAWING = false;
        return true;
    }
    // Read before setWorldWindow changes the state, and pushed only once that has worked, so a
    // refused window leaves no step for Back.
    const WorldWindow left = worldWindowOf(s);
    if (!setWorldWindow(s, w, s.SEQUENCE, &m_screen.m_drawn)) return false;
    if (remember) m_zoom.push(left);
    m_screen.redrawFromRecord();
    return true;
}

void ScreenZoom::ZoomIn1Click() {
    showWorldWindow(zoomedAboutCentre(worldWindowOf(m_screen.m_state), zoomInFactor));
    viewChanged();
}

void ScreenZoom::ZoomOut1Click() {
    showWorldWindow(zoomedAboutCentre(worldWindowOf(m_screen.m_state), 1 / zoomInFactor));
    viewChanged();
}

void ScreenZoom::ZoomBox1Click() {
    m_boxArmed = true;
    m_screen.Image1->setCursor(Qt::CrossCursor);
    m_screen.showReadout("Drag a box on the plot");
}

void ScreenZoom::ZoomBack1Click() {
    // Tested before m_zoom.back() is asked, so that no step is taken from the history for a window
    // that cannot be shown now.
    if (m_screen.m_state.DRAWING) return;
    if (const auto w = m_zoom.back()) {
        // Not remembered: pushing the window being left would make the next Back return to it.
        showWorldWindow(*w, false);
        viewChanged();
    }
}

void ScreenZoom::ZoomHome1Click() {
    // At Home already, going on would only redraw and save the same view.
    if (worldWindowOf(m_screen.m_state) == m_zoom.home()) return;
    showWorldWindow(m_zoom.home());
    viewChanged();
}

void ScreenZoom::FitData1Click() {
    if (const auto w = fitDataWindow(m_screen.m_drawn)) {
        showWorldWindow(*w);
        viewChanged();
    } else {
        m_screen.m_prompts.message("There are no data points on the plot to fit.");
    }
}

void ScreenZoom::FitCurve1Click() {
    if (const auto w = fitCurveWindow(m_screen.m_state, m_screen.m_drawn)) {
        showWorldWindow(*w);
        viewChanged();
    } else {
        m_screen.m_prompts.message("There is no curve with values in this x range to fit.");
    }
}

void ScreenZoom::Image1Wheel(int x, int y, double steps) {
    const State& s = m_screen.m_state;
    const WorldPoint p = UNSHAPE(s, x, y);
    // The power makes wheel steps add up: 2 steps zoom by the factor squared, and -1 gives 1 /
    // zoomInFactor, the same as Zoom Out. The point under the pointer is the centre of the zoom.
    showWorldWindow(zoomedAbout(worldWindowOf(s), p.x, p.y, std::pow(zoomInFactor, steps)));
    viewChanged();
}

// Leaves viewChanged to the caller, so a drag is saved once at its end and not at each move.
void ScreenZoom::panByPixels(int dx, int dy, bool remember) {
    showWorldWindow(pannedByPixels(m_screen.m_state, dx, dy), remember);
}

void ScreenZoom::Image1DoubleClick(int x, int y) {
    if (m_screen.m_state.DRAWING) return;
    const State& s = m_screen.m_state;
    const WorldPoint p = UNSHAPE(s, x, y);
    showWorldWindow(zoomedAbout(worldWindowOf(s), p.x, p.y, doubleClickZoom));
    viewChanged();
}

bool ScreenZoom::cancelBox() {
    // A drag that pans is not cancelled here. False tells keyPressed's caller that Escape found no
    // box.
    if (!m_boxArmed && !(m_drag.active && m_drag.box)) return false;
    m_boxArmed = false;
    // With the drag no longer active, the button's release does nothing in Image1MouseUp.
    m_drag = {};
    m_box->hide();
    m_screen.Image1->unsetCursor();
    m_screen.showReadout({});
    return true;
}

void ScreenZoom::Image1MouseDown(int x, int y, bool shift) {
    if (m_screen.m_state.DRAWING) return;
    m_drag = {true, m_boxArmed || shift, false, {x, y}, {x, y}};
    // The menu command arms one drag only; the next press pans again unless Shift is held.
    m_boxArmed = false;
    if (m_drag.box) {
        m_box->setGeometry(QRect(x, y, 1, 1));
        m_box->show();
    }
}

bool ScreenZoom::dragTo(int x, int y) {
    if (!m_drag.active) return false;
    if (m_drag.box) {
        // normalized() allows a box dragged up or to the left, which would otherwise have a
        // negative size.
        m_box->setGeometry(QRect(QPoint(m_drag.start.x, m_drag.start.y), QPoint(x, y)).normalized());
        return true;
    }
    if (x == m_drag.last.x && y == m_drag.last.y) return true;
    // The drag as a whole is one step of Back.
    if (!m_drag.moved) m_zoom.push(worldWindowOf(m_screen.m_state));
    m_drag.moved = true;
    // Measured from the last position, since the earlier moves have already shifted the window:
    // from 100 to 103 to 107 pans by 3 and then 4, where counting from the start would give 3 and
    // then 7.
    panByPixels(x - m_drag.last.x, y - m_drag.last.y, false);
    m_drag.last = {x, y};
    return true;
}

void ScreenZoom::Image1MouseUp(int x, int y) {
    if (!m_drag.active) return;
    const Drag drag = m_drag;
    // Cleared before anything else, so no way out of this method leaves a drag active.
    m_drag = {};
    if (drag.box) {
        m_box->hide();
        m_screen.Image1->unsetCursor();
        if (const auto w = boxWindow(m_screen.m_state, drag.start, {x, y})) showWorldWindow(*w);
    } else if (drag.moved) {
        panByPixels(x - drag.last.x, y - drag.last.y, false);
    }
    // A plain click neither boxed nor moved, so it saves nothing.
    if (drag.box || drag.moved) viewChanged();
}

bool ScreenZoom::keyPressed(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) return cancelBox();
    // While tracing, Left and Right belong to trace even when there is no point to step from, so
    // they do not pan; Up and Down still do.
    if (tracing() && (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right)) {
        if (const DrawnEntry* e = tracedEntry(); e && m_tracePoint)
            showTrace(traceStep(m_screen.m_state, *e, *m_tracePoint, event.key() == Qt::Key_Right ? 1 : -1));
        return true;
    }
    // The arrows move the view a round step of its marks, so the numbers stay round.
    int sx = 0, sy = 0;
    switch (event.key()) {
    case Qt::Key_Left:
        sx = -1;
        break;
    case Qt::Key_Right:
        sx = 1;
        break;
    case Qt::Key_Up:
        sy = 1;
        break;
    case Qt::Key_Down:
        sy = -1;
        break;
    default:
        return false;
    }
    showWorldWindow(pannedBySteps(m_screen.m_state, sx, sy));
    viewChanged();
    return true;
}

} // namespace ximo
