// What was drawn on the plot since it was last cleared, kept beside its picture: each entry
// is one drawing (the mode's curve, a vertical line, a ray, a data plot, an opened picture)
// with the part of the state it read, so the same plot can be drawn again on any surface, at
// any scale, or in another window.
#pragma once

#include "plot/curve_walks.h"
#include "state/state.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ximo {

/// The part of the state a drawing reads, apart from the window (MINX..MAXY and the frame),
/// which a replay takes from where it draws.
struct DrawnState : DrawingFields, FormulaParameters {
    friend bool operator==(const DrawnState&, const DrawnState&) = default;
};

/// The fields of s that a drawing reads.
DrawnState drawnStateOf(const State& s);
/// Puts the fields back into s, leaving its window and everything else as they are.
void restoreDrawnState(const DrawnState& d, State& s);

enum class DrawnKind {
    ModeCurve,    // the curve of the mode in state.CHOICE (with mode '5''s figures), see drawModeCurve
    VerticalLine, // x = value
    Ray,          // from the origin at the angle value, in radians
    DataPlot,     // the points, with state.SYMBOLTYPE and state.JOINANS
    Picture,      // the picture file `picture` stretched over the plot
    // Drawn from y = f(x) of state.SFUNC (mode '1'), over the plot's x range within its domain:
    Derivative,       // y = f'(x)
    SecondDerivative, // y = f''(x)
    Antiderivative,   // y = F(x), the integral of f from value to x
    Tangent,          // the tangent at x = value, across the plot
    Normal,           // the normal at x = value, across the plot
    Secant,           // the line through the curve's points at value and value + h
    Marks,            // the points in `marks`, each a small ring
};

/// What a marked point of a curve is.
enum class MarkKind { Zero, Maximum, Minimum, Inflection, YIntercept, Intersection };

/// The name of a kind of marked point ("zero", "maximum", "y-intercept", ...), as lists and
/// lesson files show it.
std::string_view markKindName(MarkKind kind);
/// The kind of that name; nothing for any other text.
std::optional<MarkKind> markKindFromName(std::string_view name);

/// Whether the entry is drawn from y = f(x) by the calculus commands (a derivative, an
/// antiderivative, a tangent, a normal or a secant).
bool derivedFromCurve(DrawnKind kind);

/// A marked point: its kind and where it is.
struct MarkedPoint {
    MarkKind kind = MarkKind::Zero;
    double x = 0, y = 0;
    friend bool operator==(const MarkedPoint&, const MarkedPoint&) = default;
};

/// One drawing with what it read.
struct DrawnEntry {
    DrawnKind kind = DrawnKind::ModeCurve;
    DrawnState state;
    std::optional<SequenceOptions> sequence; // ModeCurve in modes '1' and '4': drawn as a sequence
    double value = 0;                        // VerticalLine: x; Ray: the angle
    /// DataPlot: the rows' (x, y); a row that does not read as two numbers is NaN and breaks
    /// a joined line.
    std::vector<std::pair<double, double>> points;
    std::string picture;              // Picture: the file name
    double h = 0;                     // Secant: the step from value to its second point
    std::vector<MarkedPoint> marks{}; // Marks
};

/// How the plot was emptied before its first drawing: cleared by the window (tick marks, then
/// the axes) or erased by a slider step (the axes, then the tick marks over them).
enum class PlotClearing { Cleared, SliderErase };

/// The drawings since the plot was last cleared, in order.
class DrawnRecord {
  public:
    /// At most this many entries are kept (a slider family without Erase adds one per step);
    /// an entry beyond it is refused and the record marked incomplete.
    static constexpr std::size_t limit = 20000;

    /// Adds a drawing. A curve, line or ray drawn in the plot's background colour erases: it
    /// drops the latest entry that equals it in all but the colour (nothing is left of that
    /// curve at any scale) and is kept itself, since on the screen it also cut through what
    /// it crossed.
    void add(DrawnEntry entry);
    /// Forgets everything: the plot was emptied as `how` says.
    void clear(PlotClearing how = PlotClearing::Cleared);
    PlotClearing clearing() const { return m_clearing; }
    const std::vector<DrawnEntry>& entries() const { return m_entries; }
    /// Lets f change every entry in order (a new window that curves follow).
    template <class F> void forEach(F f) {
        for (DrawnEntry& e : m_entries)
            f(e);
    }
    /// False once an entry was refused at the limit: a replay then misses the latest drawings.
    bool complete() const { return m_complete; }

  private:
    std::vector<DrawnEntry> m_entries;
    bool m_complete = true;
    PlotClearing m_clearing = PlotClearing::Cleared;
};

} // namespace ximo
