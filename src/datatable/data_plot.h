// Plotting one data column against another on the plot image.
#pragma once

#include "datatable/data_table.h"
#include "plot/canvas.h"
#include "plot/plot_host.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ximo {

/// Draws the symbol of SYMBOLTYPE at every row of the table whose cells (cx, r) and (cy, r)
/// read as numbers, pausing DRAWSPEED after each, then (with JOINANS) joins consecutive
/// readable rows, breaking the line at every unreadable one. The host is pumped before
/// each row; when DRAWING has turned false the plot ends at once and DRAWING is set back
/// to true. Otherwise DRAWING is false at the end. The caller shows "Cancel Draw" around
/// the call. Returns false when the plot was cancelled.
bool PLOTIT(DataTable& table, Canvas& image1, PlotHost& host, std::int32_t cx, std::int32_t cy);

/// The (x, y) of every row of the table, as PLOTIT reads them; a row that does not read as
/// two numbers is (NaN, NaN).
std::vector<std::pair<double, double>> dataPlotPoints(DataTable& table, std::int32_t cx, std::int32_t cy);

/// Draws the points as PLOTIT draws its rows (the symbols of SYMBOLTYPE, then with JOINANS the
/// joining line, broken at every NaN point), at once, without pumping or pausing.
void drawDataPoints(State& s, Canvas& image1, PlotHost& host,
                    const std::vector<std::pair<double, double>>& points);

} // namespace ximo
