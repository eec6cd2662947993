// Where the graph window's companions (sliders, colours, series) open on the screen.
#pragma once

class QWidget;

namespace ximo {

class TScreen1;

/// Moves a companion that is not shown yet beside the graph window, or, without room
/// there, to the nearest place where it covers none of the graph window's controls.
void placeCompanion(const TScreen1& screen, QWidget& companion);

} // namespace ximo
