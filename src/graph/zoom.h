// The rules of zoom and pan: the world window after a wheel turn, a drag, a box or a fit,
// the history that Back and Home walk, and the record's curves following the window.
#pragma once

#include "expr/evaluator.h"
#include "plot/canvas.h"
#include "plot/drawn_record.h"
#include "state/state.h"

#include <optional>
#include <vector>

namespace ximo {

/// The world window MINX..MAXX by MINY..MAXY, and whether its ticks stand at round places (a
/// window a zoom, a pan or a fit made) or at its tenths (a window typed in).
struct WorldWindow {
    double MINX = -5, MAXX = 5, MINY = -5, MAXY = 5;
    bool roundTicks = false;
    friend bool operator==(const WorldWindow&, const WorldWindow&) = default;
};

/// The window of s.
WorldWindow worldWindowOf(const State& s);

/// How much one step of the wheel, "Zoom In" or the + key narrows the window.
constexpr double zoomInFactor = 0.8;
/// How much a double click on the plot narrows the window.
constexpr double doubleClickZoom = 0.5;

/// The window scaled by `factor` (below 1 zooms in) about the world point (x, y), which keeps
/// its place on the plot.
WorldWindow zoomedAbout(const WorldWindow& w, double x, double y, double factor);

/// The window scaled by `factor` about its centre.
WorldWindow zoomedAboutCentre(const WorldWindow& w, double factor);

/// The window of s moved by `sx` round steps of its x marks and `sy` of its y marks (right and
/// up positive).
WorldWindow pannedBySteps(const State& s, int sx, int sy);

/// The window of s moved so that what is drawn follows a drag of (dx, dy) plot pixels (right
/// and down positive).
WorldWindow pannedByPixels(const State& s, int dx, int dy);

/// The window spanning the box between two Image1 pixels of s; nothing when the box is less
/// than 3 pixels wide or high (a click, not a box).
std::optional<WorldWindow> boxWindow(const State& s, Point a, Point b);

/// Whether w can be shown: finite, and each side wide enough that a pixel of a 4000-pixel plot
/// is still a distinct double.
bool usableWindow(const WorldWindow& w);

/// Sets the window as "&Change Axes" does once its entries are read (the x domain follows it
/// except in modes::integrals, the step becomes a hundredth of the width, at most 0.125, or 1
/// for a sequence), except that the step is never finer than half a pixel of the frame. The record's curves
/// of y = f(x) that were drawn across the whole old window follow it in the same way, so a redraw covers the
/// new window. Returns false and changes nothing when w is not usable.
bool setWorldWindow(State& s, const WorldWindow& w, bool sequencePlot, DrawnRecord* record);

/// The windows Back returns to, newest last, and the Home window.
class ZoomHistory {
  public:
    /// A page or a mode starts in `home`; the history is emptied.
    void start(const WorldWindow& home);
    /// The window just left, for Back.
    void push(const WorldWindow& left);
    /// The window before the last change, taken from the history; nothing when there is none.
    std::optional<WorldWindow> back();
    const WorldWindow& home() const { return m_home; }
    bool empty() const { return m_back.empty(); }

  private:
    WorldWindow m_home;
    std::vector<WorldWindow> m_back;
};

/// A window around the points of the record's data plots (NaN rows left out) with a margin of
/// a tenth of each range (a unit where a range is a single value); nothing when there is no
/// point.
std::optional<WorldWindow> fitDataWindow(const DrawnRecord& record);

/// The window of s with the y range of the record's curves over its x range (the points
/// their walks draw whose x is visible, data points likewise), with a margin of a twentieth;
/// nothing when no finite value is found. Where a few values reach far beyond the rest (a
/// curve with poles), the window fits the values from the 5th to the 95th percentile.
std::optional<WorldWindow> fitCurveWindow(const State& s, const DrawnRecord& record);

} // namespace ximo
