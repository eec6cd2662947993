// The graph window's view of the plane and trace: the "&Zoom" menu, the wheel, drags over
// the plot and the arrow keys, each a new world window set as "&Change Axes" sets it and the
// plot drawn again from its record; trace's readout follows a curve of the record.
#pragma once

#include "graph/trace.h"
#include "graph/zoom.h"
#include "plot/canvas.h"
#include "plot/drawn_record.h"

#include <QObject>

#include <cstddef>
#include <optional>

class QAction;
class QKeyEvent;
class QMenu;
class QRubberBand;
class QWidget;

namespace ximo {

class TScreen1;

class ScreenZoom : public QObject {
    Q_OBJECT
  public:
    explicit ScreenZoom(TScreen1& screen);

    /// Adds the "&Zoom" submenu (Zoom1) to edit, and the zoom box and trace marker to the plot.
    void createMenu(QMenu* edit);

    /// The window of the state becomes Home, as a new mode or page starts.
    void setHome();
    /// A window asked for during a Draw is dropped (a new mode starts).
    void dropPendingWindow() { m_pendingWindow.reset(); }
    /// A window asked for during a Draw that has stopped since; taken once.
    std::optional<WorldWindow> takePendingWindow();
    /// The plot was emptied: trace forgets its curve and hides its marker.
    void plotCleared();
    /// The plot was drawn again from its record: the trace marker back on its point.
    void plotRedrawn();

    /// Shows the world window w: set as "&Change Axes" sets it, then the plot drawn again from
    /// its record at full speed. The window left goes into the history of Back when
    /// `remember`. While a Draw runs, the Draw is cancelled and w is shown when it has
    /// stopped. Returns false when w cannot be shown (too narrow, not finite).
    bool showWorldWindow(const WorldWindow& w, bool remember = true);

    /// Whether "&Trace" is on.
    bool tracing() const;
    /// Where trace is, while it is on and on a point.
    std::optional<TracePoint> tracePoint() const { return tracing() ? m_tracePoint : std::nullopt; }

    // The pointer over the plot, in its pixels.
    /// A drag under way follows the pointer (a box, or the plane moved); false when there is none.
    bool dragTo(int x, int y);
    /// Trace follows the pointer, and snaps to a marked point near it; false when trace is off.
    bool traceTo(int x, int y);
    /// The left button pressed: a drag moves the plane, or marks a box after "Zoom Box" or
    /// with Shift held.
    void Image1MouseDown(int x, int y, bool shift = false);
    void Image1MouseUp(int x, int y);
    void Image1Wheel(int x, int y, double steps);
    /// A double click zooms in about the point.
    void Image1DoubleClick(int x, int y);
    /// The keys of the plot: the arrows step trace along its curve or move the view by a round
    /// step of its marks; Escape drops a zoom box. False for any other key.
    bool keyPressed(const QKeyEvent& event);
    /// Tab while tracing: trace moves on to the curve drawn before, round to the most recent.
    /// False when there is no traced curve.
    bool traceCurveBefore();

    // The "&Zoom" menu's commands.
    void ZoomIn1Click();
    void ZoomOut1Click();
    void ZoomBox1Click();
    void ZoomBack1Click();
    void ZoomHome1Click();
    void FitData1Click();
    void FitCurve1Click();
    /// "&Trace" (the T key): the readout follows the most recent curve (Tab: the ones before).
    void Trace1Click();
    /// Turns "&Trace" on as its command does.
    void startTrace();
    /// Shows, sounds and announces the traced point again.
    void retell() { showTrace(m_tracePoint); }

  private:
    void panByPixels(int dx, int dy, bool remember);
    /// A zoom box armed or being dragged is dropped; false when there was none.
    bool cancelBox();
    /// After a change of the view: the graph saved, unless a Draw is still to stop.
    void viewChanged();
    /// The traced point moved to p (or the marker hidden): readout and marker.
    void showTrace(const std::optional<TracePoint>& p);
    /// The traced entry after the record changed: the same one while it is there, else the
    /// most recent; trace ends when nothing is left to trace.
    const DrawnEntry* tracedEntry();

    TScreen1& m_screen;
    ZoomHistory m_zoom;
    struct Drag {
        bool active = false;
        bool box = false; // "Zoom Box": the drag marks a box instead of moving the plane
        bool moved = false;
        Point start, last;
    } m_drag;
    bool m_boxArmed = false;                    // the next drag is a zoom box
    QRubberBand* m_box = nullptr;               // the box while it is dragged
    std::optional<WorldWindow> m_pendingWindow; // asked for during a Draw: shown when it stops
    QAction* m_trace = nullptr;                 // "&Trace", checked while trace is on
    std::optional<std::size_t> m_traced;        // the record entry trace follows
    std::optional<TracePoint> m_tracePoint;     // where it is on that entry
    QWidget* m_traceMarker = nullptr;
};

} // namespace ximo
