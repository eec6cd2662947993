// The points marked on the plot as lists show them, and the one trace snaps to.
#pragma once

#include "plot/drawn_record.h"
#include "state/state.h"

#include <optional>
#include <string>
#include <vector>

namespace ximo {

/// A marked point as lists show it: its kind, x and y with six decimals.
struct MarkRow {
    std::string kind, x, y;
};

std::vector<MarkRow> markRows(const std::vector<MarkedPoint>& marks);
/// The rows as text, one point a line, the columns split by tabs (what Copy copies).
std::string markRowsText(const std::vector<MarkRow>& rows);

/// The marked point of the record nearest to plot pixel (px, py) in the window of s, if one
/// lies within `radius` pixels of it.
std::optional<MarkedPoint> nearestMark(const State& s, const DrawnRecord& record, int px, int py, int radius);

} // namespace ximo
