// A PlotHost without a window: never waits, keeps the value lines in a vector, and
// reports the state's DRAWING. The batch commands use it.
#pragma once

#include "plot/plot_host.h"
#include "state/state.h"

#include <string>
#include <vector>

namespace ximo {

class ListPlotHost : public PlotHost {
public:
    explicit ListPlotHost(const State& s) : m_state(&s) {}

    bool pump() override { return m_state->DRAWING; }
    void delay(int) override {}
    void appendValue(const std::string& line) override { lines.push_back(line); }
    void clearValues() override { lines.clear(); }

    std::vector<std::string> lines; // the function values list

private:
    const State* m_state;
};

} // namespace ximo
