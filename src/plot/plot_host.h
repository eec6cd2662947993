// What a running plot asks of its window: let events run, wait, and fill the value list.
#pragma once

#include "state/state.h"

#include <string>

namespace ximo {

class PlotHost {
  public:
    virtual ~PlotHost() = default;
    /// Lets the event loop run once (Cancel, speed changes, menus); returns the current DRAWING.
    virtual bool pump() = 0;
    /// Waits the given number of milliseconds (the drawing speed).
    virtual void delay(int ms) = 0;
    /// Appends one line to the function values list.
    virtual void appendValue(const std::string& line) = 0;
    /// Empties the function values list.
    virtual void clearValues() = 0;
    /// Closes the function values window if it is open (the end of a rectangular plot).
    virtual void closeValueList() {}
};

/// A host with nothing to wait for and no list to fill, for a picture drawn off the screen:
/// the walk runs while the state's DRAWING holds.
class PictureOnlyHost : public PlotHost {
  public:
    explicit PictureOnlyHost(const State& s) : m_state(s) {}
    bool pump() override { return m_state.DRAWING; }
    void delay(int) override {}
    void appendValue(const std::string&) override {}
    void clearValues() override {}

  private:
    const State& m_state;
};

} // namespace ximo
