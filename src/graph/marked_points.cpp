// The points marked on the plot.
#include "graph/marked_points.h"

#include "plot/plot_surface.h"
#include "text/number_text.h"

namespace ximo {

// Formats marked points as rows and tab-separated text, and finds the mark closest to a plot pixel
// by comparing squared whole-pixel distances.
std::vector<MarkRow> markRows(const std::vector<MarkedPoint>& marks) {
    std::vector<MarkRow> rows;
    rows.reserve(marks.size());
    for (const MarkedPoint& m : marks)
        rows.push_back({std::string(markKindName(m.kind)), fixedText(m.x, 0, 6), fixedText(m.y, 0, 6)});
    return rows;
}

std::string markRowsText(const std::vector<MarkRow>& rows) {
    std::string text;
    for (const MarkRow& r : rows)
        text += r.kind + "\t" + r.x + "\t" + r.y + "\n";
    return text;
}

std::optional<MarkedPoint> nearestMark(const State& s, const DrawnRecord& record, int px, int py,
                                       int radius) {
    std::optional<MarkedPoint> best;
    // Starting from the squared radius makes the limit inclusive: with radius 5, a mark 3 across
    // and 4 down gives 25 and is accepted.
    long long bestDistance = static_cast<long long>(radius) * radius;
    for (const DrawnEntry& e : record.entries()) {
        if (e.kind != DrawnKind::Marks) continue;
        for (const MarkedPoint& m : e.marks) {
            const Point p = SHAPE(s, m.x, m.y);
            const long long dx = static_cast<long long>(p.x) - px, dy = static_cast<long long>(p.y) - py;
            // A tie replaces the earlier find, so of marks equally near, the one recorded last
            // wins.
            if (dx * dx + dy * dy <= bestDistance) {
                bestDistance = dx * dx + dy * dy;
                best = m;
            }
        }
    }
    return best;
}

} // namespace ximo
