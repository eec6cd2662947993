// What the companion windows (colours, sliders) ask of the graph window, so that none of
// them includes it: the graph window implements this, tests may give a stand-in.
#pragma once

#include <string>

class QWidget;

namespace ximo {

class GraphRedraw {
  public:
    virtual ~GraphRedraw() = default;

    /// The graph window itself: the parent of the companions that stay on top of it.
    virtual QWidget* graphWindow() = 0;
    /// Draws the curve of the current mode again, as the Draw button does.
    virtual void Draw2BtnClick() = 0;
    /// Composes the full graph and the copy of the plot from the screen.
    virtual void SAVETHEGRAPH() = 0;
    /// Tick marks and axes on the plot.
    virtual void redrawAxes() = 0;
    /// Frame, tick marks and axes.
    virtual void redrawFrame() = 0;
    /// Writes the texts around the plot in the current font colour.
    virtual void showCaptionsInFontColor() = 0;
    /// Rebuilds the plot surface on the background colour with its captions; no curve.
    virtual void rebuildBackground() = 0;
    /// One slider step (row 0 for a .. 3 for d); returns the parameter's caption.
    virtual std::string slideParameter(int row, int value, bool erase) = 0;
    /// The speed control back to its first position ("Fast").
    virtual void resetDrawSpeed() = 0;
};

} // namespace ximo
