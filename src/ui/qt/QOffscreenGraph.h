// The graph window's pictures without a window: a mode's start, a Draw (and Plot Data)
// and the full-graph composition, on the same surfaces the window draws on.
#pragma once

#include "datatable/data_table.h"
#include "expr/evaluator.h"
#include "numeric/integrals.h"
#include "plot/curve_walks.h"
#include "plot/drawn_record.h"
#include "state/state.h"
#include "ui/qt/QOpenedPictures.h"
#include "ui/qt/QPainterCanvas.h"

#include <optional>

namespace ximo {

/// What the window would be asked to do.
struct OffscreenDraw {
    int windowWidth = 995; // the graph window's size in pixels, as SECOND reads it
    int windowHeight = 587;
    bool drawFormula = true; // the Draw button
    std::optional<SequenceOptions>
        sequence;              // "&Plot f(x) as sequence" checked (modes::rectangular, modes::data)
    DataTable* data = nullptr; // modes::data: Plot Data of this table first
    /// Draws this record again in place of the data and the formula (a lesson page's curves).
    const DrawnRecord* replay = nullptr;
    /// The pictures the replayed record names; one missing is left out.
    const OpenedPictures* pictures = nullptr;
};

/// The surfaces after the drawing, as the window's would be after SAVETHEGRAPH.
struct OffscreenGraph {
    QPainterCanvas window;
    QPainterCanvas image1;
    QPainterCanvas picmap;
    QPainterCanvas lmap;
    IntegralLabels results; // modes::integrals: the results panel
    DrawnRecord drawn;      // what was drawn on image1
};

/// Runs the mode start (SECOND, cleared plot, frame, ticks), the drawing (or the replay of
/// draw.replay) and SAVETHEGRAPH for the mode in CHOICE. FUNCERROR tells of a formula that did not parse; the
/// result tells of a curve that stopped because its variable stopped moving.
WalkEnd drawOffscreenGraph(State& s, Evaluator& ev, const OffscreenDraw& draw, OffscreenGraph& graph);

} // namespace ximo
